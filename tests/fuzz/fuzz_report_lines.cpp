// The report file's bytes become the shown text: after the conversion no
// lone CR or LF is left, a second conversion changes nothing, and only
// line breaks were touched, none of them lost or doubled. The cut of a long file falls where a line
// begins, so the start left in the file and the shown text convert to the
// same as the whole: no byte, and no break, is lost or doubled at the cut.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/report_lines.h"

namespace {

bool is_break(char c) { return c == '\r' || c == '\n'; }

// Line breaks in text: each LF, and each CR not followed by an LF.
std::size_t breaks_in(std::string_view text) {
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    breaks += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  }
  return breaks;
}

std::string without_breaks(std::string_view text) {
  std::string kept;
  for (const char c : text)
    if (!is_break(c)) kept += c;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string converted = ostrand::with_crlf_line_breaks(text);
  for (std::size_t i = 0; i < converted.size(); ++i) {
    if (converted[i] == '\r' && (i + 1 == converted.size() || converted[i + 1] != '\n')) std::abort();
    if (converted[i] == '\n' && (i == 0 || converted[i - 1] != '\r')) std::abort();
  }
  if (ostrand::with_crlf_line_breaks(converted) != converted) std::abort();
  if (without_breaks(converted) != without_breaks(text)) std::abort();
  if (breaks_in(converted) != breaks_in(text)) std::abort();

  if (text.empty()) return 0;
  const std::size_t start = ostrand::first_line_start(text);
  if (start < 1 || start > text.size()) std::abort();
  const std::string converted_before = ostrand::with_crlf_line_breaks(text.substr(0, start));
  if (converted_before + ostrand::with_crlf_line_breaks(text.substr(start)) != converted) std::abort();
  // The cut is right after the first break (an LF, or a CR without its
  // LF), or the text has no break and is cut after its first byte.
  const bool after_break =
      text[start - 1] == '\n' || (text[start - 1] == '\r' && (start == text.size() || text[start] != '\n'));
  if (after_break) {
    if (converted_before.find("\r\n") != converted_before.size() - 2) std::abort();
  } else if (start != 1 || without_breaks(text).size() != text.size()) {
    std::abort();
  }
  return 0;
}
