#include "filter/text_list.h"

#include <limits>

namespace ostrand {

bool TextList::add(std::string_view text) {
  if (arena_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  entries_.push_back({static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(text.size())});
  arena_.append(text);
  return true;
}

void TextList::clear() {
  arena_.clear();
  entries_.clear();
}

bool TextList::any_occurs_in(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (text.find((*this)[i]) != std::string_view::npos) return true;
  return false;
}

}  // namespace ostrand
