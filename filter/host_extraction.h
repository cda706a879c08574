// Reduces the text of a browser address bar to the host that the host
// verdict judges: scheme, user part, port and path removed, percent-escapes
// decoded once. Strict where the host ends: '?', '#', a backslash or any
// other unexpected character there means no host at all.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ostrand {

// Extracts the host from the address in text, working in place (text is
// lowered and decoded; at most its first k_max_text_length bytes, up to a
// NUL, are read).
// The host is a view into text; nullopt when no host can be extracted.
// Never allocates.
std::optional<std::string_view> extract_host(std::span<char> text);

}  // namespace ostrand
