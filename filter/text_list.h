// An ordered list of short texts that answers one question fast: does some
// entry occur in a given text as a substring. The texts sit in an arena of
// the list's own or in a file buffer that several lists share, and an index
// finds the few candidate entries for a text instead of trying every one.
// The index is built by the first lookup (or build_index), so that loading
// millions of entries costs little more than reading them; a list is
// therefore not safe to query from two threads at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrand {

class alignas(64) TextList {
 public:
  TextList();
  ~TextList();
  TextList(const TextList& other);
  TextList& operator=(const TextList& other);
  TextList(TextList&& other) noexcept;
  TextList& operator=(TextList&& other) noexcept;

  // Appends a copy of text; false (and nothing added) when the arena would
  // outgrow 32-bit offsets, which no real list comes near.
  bool add(std::string_view text);
  // Replaces all entries with texts, in their order. With an owner, the
  // texts are views into a buffer that owner keeps alive and the list
  // shares it instead of copying; without one they are copied. False when
  // not all of them fit (the list then holds those that did).
  bool assign(std::span<const std::string_view> texts, std::shared_ptr<const void> owner = nullptr);
  void clear();

  std::size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.empty(); }
  std::string_view operator[](std::size_t i) const { return {base() + offsets_[i], length(i)}; }

  // True when some entry occurs in text as a substring, byte for byte; an
  // empty entry occurs in every text. Answered from the index.
  bool any_occurs_in(std::string_view text) const;
  // Builds the index now instead of at the first lookup.
  void build_index() const;
  // The same answer by trying every entry in order: the plain definition,
  // kept as the reference the index is measured and tested against.
  bool any_occurs_in_literal(std::string_view text) const;

  // Bytes held by this list (its index as far as built), not counting a
  // buffer it shares.
  std::size_t memory_bytes() const;

 private:
  // An entry whose length does not fit in a byte below this value keeps
  // its length in a side table; list lines are never that long.
  static constexpr std::uint8_t k_long_length = 255;
  // What only some lists need (dot-less entries, as in the word lists;
  // texts longer than a list line), kept out of line so that the 2048
  // buckets of the domain database stay small.
  struct Extras;
  struct Key;

  const char* base() const { return shared_base_ ? shared_base_ : arena_.data(); }
  std::size_t length(std::size_t i) const {
    return lengths_[i] != k_long_length ? lengths_[i] : long_length(i);
  }
  std::size_t long_length(std::size_t i) const;
  void append_entry(std::uint32_t offset, std::size_t length);
  void copy_shared_into_arena();
  bool share(std::span<const std::string_view> texts);
  Extras& extras() const;

  Key key_of(std::string_view entry) const;
  void rebuild_index(std::size_t capacity) const;
  void insert_slot(std::uint64_t hash, std::uint32_t id) const;
  template <class Verify>
  bool probe(std::uint64_t hash, Verify&& verify) const;
  bool may_hold(std::uint64_t sum) const;
  bool dotted_occurs_in(std::string_view text) const;
  bool dotted_occurs_at_dot(std::string_view text, std::size_t dot) const;
  bool dotless_occurs_in(std::string_view text) const;

  // A lookup reads the first two cache lines of the object only (the
  // index, then where the entries are); the rest follows them.

  // The index: an open-addressing table of entry ids tagged with hash bits.
  // An entry with a dot is keyed by the (at most 16) bytes before its last
  // dot and found again through the dots of a text; an entry without one by
  // its first (at most 16) bytes, looked up where a text's next three bytes
  // may begin one (entries of one or two bytes need no table). Built on
  // demand, hence mutable.
  mutable std::vector<std::uint32_t> slots_;
  // One bit per key hash, 16 bits per entry: a lookup asks it for every key
  // of a text at once and goes to the table, a cache miss apart, only for
  // the few keys it lets through.
  mutable std::vector<std::uint64_t> filter_;
  mutable std::uint32_t id_mask_ = 0;
  mutable std::uint32_t dotted_classes_ = 0;   // bit n: an entry has min(16, bytes before its last dot) == n
  mutable std::uint32_t dotless_classes_ = 0;  // bit n: a dot-less entry has min(16, length) == n
  mutable std::uint32_t index_capacity_ = 0;
  mutable bool has_empty_ = false;
  mutable bool has_dotless_ = false;
  mutable bool index_built_ = false;

  // Entry texts: in arena_, or at shared_base_ inside owner_'s buffer.
  const char* shared_base_ = nullptr;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint8_t> lengths_;
  std::vector<char> arena_;
  std::shared_ptr<const void> owner_;

  // Long entries' lengths and the dot-less index parts.
  mutable std::unique_ptr<Extras> extras_;
};

}  // namespace ostrand
