// The index of a TextList: finds, for a text, the few entries of a
// TextStore that may occur in it, instead of trying every one. Entries are
// filed by their key (text_key.h) in an open-addressing table of entry ids,
// with a bit filter in front of it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "filter/text_store.h"

namespace ostrand {

// Where an entry with a leading dot may occur: anywhere, as every other
// entry (word lists), or only at the end of the text (a host judged with a
// dot in front, where ".hoes.com" stands for that domain and its
// subdomains and must not forbid "chat.free.fr" as ".chat.fr").
enum class LeadingDot { anywhere, ends_text };

class TextIndex {
 public:
  TextIndex() = default;
  ~TextIndex() = default;
  TextIndex(const TextIndex& other);
  TextIndex& operator=(const TextIndex& other);
  TextIndex(TextIndex&& other) noexcept;
  TextIndex& operator=(TextIndex&& other) noexcept;

  bool built() const { return built_; }
  // Indexes every entry of store, with room for capacity entries.
  void rebuild(const TextStore& store, std::size_t capacity);
  // Takes the store's newest entry, growing as a vector does; only once
  // built.
  void add_last(const TextStore& store);
  void clear();

  // True when some entry of store occurs in text as a substring, byte for
  // byte, an entry with a leading dot where the rule lets it; only once
  // built over that store.
  bool any_occurs_in(const TextStore& store, std::string_view text, LeadingDot rule) const;

  // Bytes held by the index.
  std::size_t memory_bytes() const;

 private:
  // Dot-less entries of one and of two bytes, found by these bits alone,
  // and the bits of the first three bytes of longer ones (65536 bits each,
  // once needed); kept out of line, as only word lists have such entries.
  struct DotlessBits {
    std::array<std::uint64_t, 4> single_bytes{};
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint64_t> triples;
  };
  // What the index files for one entry.
  struct Key {
    enum Kind { empty, dotless_by_bits, dotted, dotless } kind = empty;
    std::uint64_t sum = 0;
  };

  Key key_of(std::string_view entry);
  Key dotless_key_of(std::string_view entry);
  void insert_slot(std::uint64_t hash, std::uint32_t id);
  template <class Verify>
  bool probe(std::uint64_t hash, Verify&& verify) const;
  bool may_hold(std::uint64_t sum) const;
  bool dotted_occurs_in(const TextStore& store, std::string_view text, LeadingDot rule) const;
  bool dotted_occurs_at_dot(const TextStore& store, std::string_view text, std::size_t dot,
                            LeadingDot rule) const;
  bool dotless_occurs_in(const TextStore& store, std::string_view text) const;

  // A lookup reads the table and the filter first: they lead the object.
  std::vector<std::uint32_t> slots_;
  // One bit per key hash, 16 bits per entry: a lookup asks it for every key
  // of a text at once and goes to the table, a cache miss apart, only for
  // the few keys it lets through.
  std::vector<std::uint64_t> filter_;
  std::uint32_t id_mask_ = 0;
  std::uint32_t dotted_classes_ = 0;   // bit n: an entry has min(16, bytes before its last dot) == n
  std::uint32_t dotless_classes_ = 0;  // bit n: a dot-less entry has min(16, length) == n
  std::uint32_t capacity_ = 0;
  bool has_empty_ = false;
  bool has_dotless_ = false;
  bool built_ = false;
  std::unique_ptr<DotlessBits> dotless_;
};

}  // namespace ostrand
