// An ordered list of short texts kept in one arena: one allocation grows
// for all entry texts instead of one heap block per entry, so lists of
// millions of domains load fast and stay small.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrand {

class TextList {
 public:
  // Appends a copy of text; false (and nothing added) when the arena would
  // outgrow 32-bit offsets, which no real list comes near.
  bool add(std::string_view text);
  void clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::string_view operator[](std::size_t i) const {
    return {arena_.data() + entries_[i].offset, entries_[i].length};
  }

  // True when some entry occurs in text as a substring, byte for byte;
  // an empty entry occurs in every text.
  bool any_occurs_in(std::string_view text) const;

  std::size_t memory_bytes() const {
    return arena_.capacity() + entries_.capacity() * sizeof(Entry);
  }

 private:
  struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::string arena_;
  std::vector<Entry> entries_;
};

}  // namespace ostrand
