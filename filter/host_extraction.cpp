#include "filter/host_extraction.h"

#include <cstring>

#include "filter/text.h"

namespace ostrand {

namespace {

// Character classes of the address syntax; bytes 0x80..0xFF belong to none.
bool is_lower_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool is_scheme_char(char c) { return is_lower_alnum(c) || c == '+' || c == '-' || c == '.'; }

// No comma and no upper-case letters: a decoded capital ends the host.
bool is_host_char(char c) { return is_lower_alnum(c) || (c != '\0' && std::strchr("!$&'()*+-.;=_~", c)); }

bool is_user_part_char(char c) { return is_host_char(c) || c == ':'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr std::size_t k_none = static_cast<std::size_t>(-1);

}  // namespace

std::optional<std::string_view> extract_host(std::span<char> text) {
  char* const t = text.data();
  std::size_t end = until_nul({t, std::min(text.size(), k_max_text_length)}).size();

  // Leading spaces (0x20 only) are skipped; the text ends at the next space.
  std::size_t start = 0;
  while (start < end && t[start] == ' ') ++start;
  end = std::min(end, std::string_view(t, end).find(' ', start));

  ascii_lower_in_place({t + start, end - start});

  // One pass of percent-decoding, shifting the rest left. Decoded bytes are
  // neither lowered nor decoded again; a decoded NUL ends the text.
  std::size_t write = start;
  for (std::size_t read = start; read < end;) {
    if (t[read] != '%') {
      t[write++] = t[read++];
      continue;
    }
    const int high = read + 1 < end ? hex_value(t[read + 1]) : -1;
    const int low = read + 2 < end ? hex_value(t[read + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high << 4 | low);
    if (decoded == '\0') break;
    t[write++] = decoded;
    read += 3;
  }
  end = write;
  auto at = [&](std::size_t i) { return i < end ? t[i] : '\0'; };

  std::size_t host_start = start;
  std::size_t scan = start;
  std::size_t cut = k_none;  // the port colon, once one is seen

  // Scheme: "name:" cuts there; "name://" moves the host start past it.
  while (scan < end && is_scheme_char(t[scan])) ++scan;
  if (at(scan) == ':') {
    cut = scan++;
    if (at(scan) == '/' && at(scan + 1) == '/') {
      scan += 2;
      host_start = scan;
      cut = k_none;
    }
  }

  // User part: up to an '@', which moves the host start past it.
  while (scan < end && is_user_part_char(t[scan])) {
    if (t[scan] == ':' && cut == k_none) cut = scan;
    ++scan;
  }
  if (at(scan) == '@') {
    host_start = ++scan;
    cut = k_none;
  }

  // Host: ends at the end of the text, a line feed, '/' or ':'.
  while (scan < end && is_host_char(t[scan])) ++scan;
  const char stop = at(scan);
  if (stop == ':') {
    if (cut == k_none) cut = scan;
  } else if (scan < end && stop != '\n' && stop != '/') {
    return std::nullopt;
  }
  const std::size_t host_end = cut == k_none ? scan : std::min(scan, cut);
  return std::string_view(t + host_start, host_end - host_start);
}

}  // namespace ostrand
