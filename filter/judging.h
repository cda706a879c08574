// The one judging path: an address-bar text to its host and the host
// verdict, a window title to its lowered form and the title verdict. The
// monitor, the settings window's address test and ostrand-check all judge
// through these two, so that the checker judges as the program does.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "filter/filter_set.h"
#include "filter/text.h"

namespace ostrand {

// A window title is read with the text limit, which counts its NUL: the
// longest title judged is one character shorter.
inline constexpr std::size_t k_max_title_length = k_max_text_length - 1;

struct AddressVerdict {
  std::string_view host;  // a view into the address judged
  bool forbidden = false;
};

// Reduces the address (its first k_max_text_length bytes, up to a NUL) to
// its host, in place as extract_host does, and judges the host; nullopt,
// with nothing judged, when no host can be extracted. Never allocates.
std::optional<AddressVerdict> judge_address(const FilterSet& set, std::span<char> address);

struct TitleVerdict {
  std::string_view lowered_title;  // a view into the title judged
  bool forbidden = false;
};

// Lowers the title (its first k_max_title_length bytes, up to a NUL) in
// place and judges it. Never allocates.
TitleVerdict judge_title(const FilterSet& set, std::span<char> title);

// Judges a title as today's browsers give it, in Unicode (UTF-8 here),
// against the Unicode word list; the 8-bit judge_title above still judges
// it in the system's code page. Lowers into a buffer of its own.
bool unicode_title_is_forbidden(const FilterSet& set, std::string_view utf8_title);

}  // namespace ostrand
