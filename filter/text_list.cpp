#include "filter/text_list.h"

#include <mutex>

namespace ostrand {

namespace {

// One lock for every list: an index is built once per list and load, so
// the lookups that wait behind another list's build are few and brief.
std::mutex index_building;

}  // namespace

bool TextList::add(std::string_view text) {
  if (!store_.add(text)) return false;
  // A built index takes the entry at once; an index not built yet will
  // see it when it is.
  if (index_.built()) index_.add_last(store_);
  return true;
}

bool TextList::assign(std::span<const std::string_view> texts, std::shared_ptr<const void> owner) {
  index_ready_.value.store(false);
  index_.clear();
  return store_.assign(texts, std::move(owner));
}

void TextList::clear() {
  index_ready_.value.store(false);
  store_.clear();
  index_.clear();
}

bool TextList::any_occurs_in(std::string_view text, LeadingDot rule) const {
  if (!index_ready_.value.load(std::memory_order_acquire)) build_index();
  return index_.any_occurs_in(store_, text, rule);
}

void TextList::build_index() const {
  const std::lock_guard lock(index_building);
  if (!index_.built()) index_.rebuild(store_, store_.size());
  index_ready_.value.store(true, std::memory_order_release);
}

bool TextList::any_occurs_in_literal(std::string_view text, LeadingDot rule) const {
  return first_occurring_in(text, rule).has_value();
}

std::optional<std::string_view> TextList::first_occurring_in(std::string_view text, LeadingDot rule) const {
  for (std::size_t i = 0; i < size(); ++i) {
    const std::string_view entry = (*this)[i];
    const bool found = rule == LeadingDot::ends_text && entry.starts_with('.')
                           ? text.ends_with(entry)
                           : text.find(entry) != std::string_view::npos;
    if (found) return entry;
  }
  return std::nullopt;
}

std::size_t TextList::memory_bytes() const { return store_.memory_bytes() + index_.memory_bytes(); }

}  // namespace ostrand
