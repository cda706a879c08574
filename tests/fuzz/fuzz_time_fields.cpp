// The settings window's time fields: any typed text, and any 8 bytes stored
// as a weekday's time. A typed number is read exactly when it is a decimal
// integer that fits; a stored time always shows as a valid time of day, and
// the hour and minute shown read back as the same time.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "ui/time_fields.h"

namespace {

// An optional sign, then one or more digits, within int: written apart from
// text_to_integer on purpose, as the definition it is checked against.
std::optional<int> decimal_integer(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

void check_typed(const std::string& text) {
  if (ostrand::text_to_integer(text) != decimal_integer(text)) std::abort();
}

void check_stored(double stored) {
  const ostrand::TimeParts parts = ostrand::time_to_parts(stored);
  if (parts.hours < 0 || parts.hours > 23 || parts.minutes < 0 || parts.minutes > 59 || parts.seconds < 0 ||
      parts.seconds > 59 || parts.milliseconds < 0 || parts.milliseconds > 999) {
    std::abort();
  }
  // The fields show the hour and minute; typed back unchanged they give the
  // time of day they show.
  const auto hours = ostrand::text_to_integer(std::to_string(parts.hours));
  const auto minutes = ostrand::text_to_integer(std::to_string(parts.minutes));
  if (hours != parts.hours || minutes != parts.minutes) std::abort();
  const auto typed = ostrand::time_from_parts(*hours, *minutes, parts.seconds, parts.milliseconds);
  if (!typed) std::abort();
  const ostrand::TimeParts again = ostrand::time_to_parts(*typed);
  if (again.hours != parts.hours || again.minutes != parts.minutes || again.seconds != parts.seconds ||
      again.milliseconds != parts.milliseconds) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::uint8_t stored_bytes[sizeof(double)] = {};
  input.ConsumeData(stored_bytes, sizeof stored_bytes);
  double stored;
  std::memcpy(&stored, stored_bytes, sizeof stored);  // little-endian, as the registry holds it
  check_stored(stored);
  check_typed(input.ConsumeRandomLengthString());
  check_typed(input.ConsumeRemainingBytesAsString());
  return 0;
}
