// An ordered list of short texts that answers one question fast: does some
// entry occur in a given text as a substring. The texts sit in a TextStore
// (an arena of the list's own or a file buffer that several lists share),
// and a TextIndex finds the few candidate entries for a text instead of
// trying every one. The index is built by the first lookup (or build_index),
// so that loading millions of entries costs little more than reading them;
// a list is therefore not safe to query from two threads at once.
#pragma once

#include <memory>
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

  // Bytes held by this list (its index as far as built), not counting a
  // buffer it shares.
  std::size_t memory_bytes() const;

 private:
  // A lookup reads the first two cache lines of the object only: the
  // index, then where the entries are. The index is built on demand.
  mutable TextIndex index_;
  TextStore store_;
};

}  // namespace ostrand
