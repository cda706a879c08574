// Byte-level text helpers shared by the filter engine: ASCII-only case
// folding and the entry-count rule of the list files. Texts are 8-bit and
// carry no encoding; nothing here consults a locale.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ostrand {

// The longest text the program handles: a list line or entry, an
// address-bar text, a host; a window title or an address bar is read with
// this limit, its NUL included.
inline constexpr std::size_t k_max_text_length = 255;

constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Lowers 'A'..'Z' in place; every other byte, 0x80..0xFF included, stays.
void ascii_lower_in_place(std::span<char> text);

// The text up to its first NUL: list lines, titles and addresses are C
// strings where the program meets the platform.
constexpr std::string_view until_nul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Reads an entry count the way the list files define it: leading white
// space skipped, an optional sign, then digits up to the first non-digit;
// no digits read as 0. Values beyond 32 bits saturate.
std::int32_t parse_count(std::string_view line);

}  // namespace ostrand
