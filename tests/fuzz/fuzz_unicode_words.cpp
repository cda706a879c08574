// The Unicode word list and the lowering of titles take any bytes: the
// input is split at its first NUL into a list file and a title. The list
// never holds more words and guards than the file has lines, lowering
// keeps well-formed text well-formed (and ill-formed bytes as they are)
// and is done in one pass, and a title is forbidden only where a word
// occurs in it (without guards, wherever one does).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filter/unicode_words.h"
#include "filter/utf8_lower.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view file = input.substr(0, nul);
  const std::string_view title = nul == std::string_view::npos ? file : input.substr(nul + 1);

  const ostrand::UnicodeWords words(file);
  std::size_t lines = 1;
  for (char c : file) lines += c == '\n';
  if (words.word_count() + words.guard_count() > lines) std::abort();

  std::string lowered;
  ostrand::utf8_lower(title, lowered);
  if (ostrand::well_formed_utf8(title) != ostrand::well_formed_utf8(lowered)) std::abort();
  std::string twice;
  ostrand::utf8_lower(lowered, twice);
  if (twice != lowered) std::abort();  // lowering is done in one pass

  const bool forbidden = words.forbids(title, lowered);
  // A title is forbidden only where a word occurs; without guards, exactly
  // there.
  bool occurs = false;
  for (std::size_t i = 0; i < words.word_count(); ++i)
    occurs = occurs || lowered.find(words.word(i)) != std::string::npos;
  if (forbidden && !occurs) std::abort();
  if (words.guard_count() == 0 && forbidden != occurs) std::abort();
  return 0;
}
