// An ordered list of short texts that answers one question fast: does some
// entry occur in a given text as a substring. The texts sit in a TextStore
// (an arena of the list's own or a file buffer that several lists share),
// and a TextIndex finds the few candidate entries for a text instead of
// trying every one. The index is built by the first lookup (or build_index),
// so that loading millions of entries costs little more than reading them.
// Lookups may run on several threads at once (the monitor's workers judge
// against one filter set): the first one builds the index under a lock and
// the others wait for it. Changing a list while it is looked up is not
// safe: a filter set is replaced as a whole, never edited in place.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "filter/text_index.h"
#include "filter/text_store.h"

namespace ostrand {

class alignas(64) TextList {
 public:
  TextList() = default;

  // Appends a copy of text; false (and nothing added) when the arena would
  // outgrow 32-bit offsets, which no real list comes near.
  bool add(std::string_view text);
  // Replaces all entries with texts, in their order. With an owner, the
  // texts are views into a buffer that owner keeps alive and the list
  // shares it instead of copying; without one they are copied. False when
  // not all of them fit (the list then holds those that did).
  bool assign(std::span<const std::string_view> texts, std::shared_ptr<const void> owner = nullptr);
  void clear();

  std::size_t size() const { return store_.size(); }
  bool empty() const { return store_.empty(); }
  std::string_view operator[](std::size_t i) const { return store_[i]; }

  // True when some entry occurs in text as a substring, byte for byte, an
  // entry with a leading dot only where the rule lets it; an empty entry
  // occurs in every text. Answered from the index.
  bool any_occurs_in(std::string_view text, LeadingDot rule = LeadingDot::anywhere) const;
  // Builds the index now instead of at the first lookup.
  void build_index() const;
  // The same answer by trying every entry in order: the plain definition,
  // kept as the reference the index is measured and tested against.
  bool any_occurs_in_literal(std::string_view text, LeadingDot rule = LeadingDot::anywhere) const;
  // The first entry, in list order, that occurs in text as any_occurs_in
  // finds one: for telling a person which entry decided, not for the
  // monitor's path.
  std::optional<std::string_view> first_occurring_in(std::string_view text,
                                                     LeadingDot rule = LeadingDot::anywhere) const;

  // Bytes held by this list (its index as far as built), not counting a
  // buffer it shares.
  std::size_t memory_bytes() const;

 private:
  // Set, with release order, once the index is built over every entry, so
  // that a lookup on another thread that sees it also sees the index.
  struct ReadyFlag {
    std::atomic<bool> value{false};
    ReadyFlag() = default;
    ReadyFlag(const ReadyFlag& other) : value(other.value.load()) {}
    ReadyFlag& operator=(const ReadyFlag& other) {
      value.store(other.value.load());
      return *this;
    }
    // A moved-from list's index is cleared, and so is its flag.
    ReadyFlag(ReadyFlag&& other) noexcept : value(other.value.exchange(false)) {}
    ReadyFlag& operator=(ReadyFlag&& other) noexcept {
      value.store(other.value.exchange(false));
      return *this;
    }
  };

  // A lookup reads the first two cache lines of the object only: whether
  // the index is ready, the index, then where the entries are. The index
  // is built on demand.
  mutable ReadyFlag index_ready_;
  mutable TextIndex index_;
  TextStore store_;
};

}  // namespace ostrand
