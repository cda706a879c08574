/*
 * Folds ASCII case byte by byte and turns a count line into a 32-bit number that is clamped
 * instead of overflowing.
 */
#include "filter/text.h"

#include <limits>

namespace ostrand {

void ascii_lower_in_place(std::span<char> text) {
  for (char& c : text) c = ascii_lower(c);
}

std::int32_t parse_count(std::string_view line) {
  std::size_t i = 0;
  auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < line.size() && is_space(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
    negative = line[i] == '-';
    ++i;
  }
  constexpr std::int64_t k_limit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = value * 10 + (line[i] - '0');
    // Clamped after each digit, so value * 10 cannot overflow 64 bits; one above the limit is kept
    // because "-2147483648" needs it.
    if (value > k_limit + 1) value = k_limit + 1;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value > k_limit ? k_limit : value);
}

}  // namespace ostrand
