// The list editor's road for any list file: the file shown in the editor,
// the lines taken back from the edit, cleaned up into entries, saved with
// their count, and read back by the word-list reader. The reader gives back exactly the
// entries saved, and each entry is a clean one: one word, lower case, at
// most one list line long.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "filter/line_reader.h"
#include "filter/text.h"
#include "filter/word_list.h"
#include "ui/list_editor_text.h"
#include "ui/win/text_lines.h"

namespace {

bool is_clean_entry(const std::string& entry) {
  if (entry.empty() || entry.size() > ostrand::k_max_text_length) return false;
  for (char c : entry)
    if (c == ' ' || c == '\r' || c == '\n' || c == '\0' || (c >= 'A' && c <= 'Z')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> shown = ostrand::editor_lines(file);
  // The edit holds the lines as one text, which ends at a NUL.
  const std::string edit_text = ostrand::join_lines(shown);
  std::vector<std::string> entries = ostrand::split_lines(ostrand::until_nul(edit_text));
  if (entries != shown) std::abort();  // nothing shown is lost in the edit
  // What a parent typed, checked as a site list: every entry kept is clean.
  for (const std::string& entry : ostrand::check_typed_entries(entries, true).entries) {
    if (!is_clean_entry(entry)) std::abort();
  }
  ostrand::normalise_entries(entries);
  for (const std::string& entry : entries)
    if (!is_clean_entry(entry)) std::abort();

  std::vector<std::string> saved = entries;
  saved.insert(saved.begin(), std::to_string(entries.size()));
  ostrand::LineReader reader(ostrand::join_lines(saved));
  const ostrand::keywords read_back = ostrand::load_word_lines(reader);
  if (read_back.size() != entries.size()) std::abort();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (read_back[i] != entries[i]) std::abort();
  return 0;
}
