// Reads a list file line by line with the list files' rules: a line ends at
// LF, a CR right before the LF is not part of it (CR elsewhere stays), and a
// line longer than 255 characters is cut to 255 and ends the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrand {

class LineReader {
 public:
  // A reader over a whole file; nullopt when the file cannot be opened.
  static std::optional<LineReader> open(const std::string& path);
  // A reader over text already in memory (tests, standard input).
  explicit LineReader(std::string content) : content_(std::move(content)) {}

  // The next line, valid until the reader is destroyed; nullopt at the end.
  // A line holding a NUL ends there, as the C string it is read into would.
  std::optional<std::string_view> next();

 private:
  std::string content_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

}  // namespace ostrand
