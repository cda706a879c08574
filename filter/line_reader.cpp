#include "filter/line_reader.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "filter/text.h"

namespace ostrand {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<LineReader> LineReader::open(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  long size = 0;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    size = std::ftell(file.get());
    std::rewind(file.get());
  }
  std::string content;
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Sized only once the stream has given bytes: a folder opens as a
    // stream on some systems, reads nothing, and its end position there is
    // no size at all (on ext4 the largest position there is).
    if (content.empty() && size > 0) content.reserve(static_cast<std::size_t>(size));
    content.append(chunk, got);
  }
  return LineReader(std::move(content));
}

std::optional<std::string_view> LineReader::next() {
  if (ended_ || position_ >= content_.size()) return std::nullopt;
  const char* begin = content_.data() + position_;
  const std::size_t left = content_.size() - position_;
  const void* lf = std::memchr(begin, '\n', left);
  std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : left;
  position_ += lf ? length + 1 : length;
  if (lf && length > 0 && begin[length - 1] == '\r') --length;
  std::string_view line(begin, length);
  if (line.size() > k_max_text_length) {
    line = line.substr(0, k_max_text_length);
    ended_ = true;
  }
  return until_nul(line);
}

}  // namespace ostrand
