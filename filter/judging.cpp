/*
 * Cuts an address or 8-bit title to its limit, normalises it in the caller's buffer and hands the
 * result to the FilterSet's verdicts.
 */
#include "filter/judging.h"

#include <algorithm>

#include "filter/host_extraction.h"

namespace ostrand {

std::optional<AddressVerdict> judge_address(const FilterSet& set, std::span<char> address) {
  const std::optional<std::string_view> host =
      extract_host(address.first(std::min(address.size(), k_max_text_length)));
  if (!host) return std::nullopt;
  return AddressVerdict{*host, host_is_forbidden(set, *host)};
}

TitleVerdict judge_title(const FilterSet& set, std::span<char> title) {
  const std::string_view text = until_nul({title.data(), std::min(title.size(), k_max_title_length)});
  // text views these same bytes, so the verdict below sees them lowered; bytes from the NUL on
  // stay untouched.
  ascii_lower_in_place(title.first(text.size()));
  return TitleVerdict{text, title_is_forbidden(set, text)};
}

bool unicode_title_is_forbidden(const FilterSet& set, std::string_view utf8_title) {
  return set.unicode_words.forbids(utf8_title);
}

}  // namespace ostrand
