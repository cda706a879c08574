// The filter set as the program builds it: from a lists folder whose eleven
// files (the seven domain lists and the four word lists) hold any bytes or
// are missing. Loading never fails, a word list holds fewer entries than
// its file has lines (the first holds the count), and the indexed verdicts give the answers of
// the plain entry-by-entry scan for hosts, addresses and titles taken from
// the input.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "filter/filter_set.h"
#include "filter/judging.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> k_word_list_files{"bad_keywords", "good_keywords", "good_user_sites",
                                                       "bad_user_sites"};

// One folder per fuzzing process, rewritten for every input and removed
// when the process ends normally; in memory where the system has such a
// folder, as eleven files written to a disk for every input make the
// fuzzing several times slower.
class ListsFolder {
 public:
  ListsFolder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("ostrand-fuzz-lists-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ~ListsFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ListsFolder(const ListsFolder&) = delete;
  ListsFolder& operator=(const ListsFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& lists_folder() {
  static const ListsFolder folder;
  return folder.path();
}

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!file) std::abort();
}

std::size_t line_count(std::string_view content) {
  std::size_t lines = 0;
  for (char c : content) lines += c == '\n';
  return lines + (!content.empty() && content.back() != '\n');
}

bool title_is_forbidden_literal(const ostrand::FilterSet& set, std::string_view title) {
  return !set.good_keywords.any_occurs_in_literal(title) && set.bad_keywords.any_occurs_in_literal(title);
}

void check_host(const ostrand::FilterSet& set, std::string_view host) {
  if (ostrand::host_is_forbidden(set, host) != ostrand::host_is_forbidden_literal(set, host)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path& folder = lists_folder();
  std::vector<std::string> files;
  for (const ostrand::DomainFile& file : ostrand::k_domain_files) files.emplace_back(file.name);
  for (const char* file : k_word_list_files) files.emplace_back(file);

  std::array<std::string, k_word_list_files.size()> word_list_contents;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string content = input.ConsumeRandomLengthString();
    if (content == "-") {
      fs::remove(folder / files[i]);  // a missing list is an empty one
      content.clear();
    } else {
      write_file(folder / files[i], content);
    }
    if (i >= ostrand::k_domain_files.size()) word_list_contents[i - ostrand::k_domain_files.size()] = content;
  }
  const std::string probe = input.ConsumeRemainingBytesAsString();

  const auto set = ostrand::load_filter_set(folder.string());
  const std::array<const ostrand::keywords*, 4> word_lists{&set->bad_keywords, &set->good_keywords,
                                                           &set->good_user_sites, &set->bad_user_sites};
  for (std::size_t i = 0; i < word_lists.size(); ++i)
    if (!word_lists[i]->empty() && word_lists[i]->size() >= line_count(word_list_contents[i])) std::abort();

  // Every entry as a host (it then hits itself and its own bucket), and
  // pieces of the probe as hosts, titles and addresses.
  for (const ostrand::keywords* list : word_lists)
    for (std::size_t i = 0; i < list->size() && i < 16; ++i) check_host(*set, (*list)[i]);
  for (std::size_t start = 0; start < probe.size() && start < 96; start += 5)
    check_host(*set, std::string_view(probe).substr(start, 48));

  std::vector<char> address(probe.begin(), probe.end());
  if (const auto verdict = ostrand::judge_address(*set, address)) {
    if (verdict->forbidden != ostrand::host_is_forbidden_literal(*set, verdict->host)) std::abort();
  }
  std::vector<char> title(probe.begin(), probe.end());
  const ostrand::TitleVerdict verdict = ostrand::judge_title(*set, title);
  if (verdict.forbidden != title_is_forbidden_literal(*set, verdict.lowered_title)) std::abort();
  return 0;
}
