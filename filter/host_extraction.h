// Reduces the text of a browser address bar to the host that the host
// verdict judges: scheme, user part, port and path removed, percent-escapes
// decoded once. Strict where the host ends: '?', '#', a backslash or any
// other unexpected character there means no host at all.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ostrand {

// The longest address text that is looked at; callers cut longer texts.
inline constexpr std::size_t k_max_address_length = 255;

// Extracts the host from the address in text, working in place (text is
// lowered and decoded; at most its first 255 bytes, up to a NUL, are read).
// The host is a view into text; nullopt when no host can be extracted.
// Never allocates.
std::optional<std::string_view> extract_host(std::span<char> text);

}  // namespace ostrand
