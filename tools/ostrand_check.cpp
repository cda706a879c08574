// ostrand-check: judges addresses or window titles against the lists in
// DIR/lists, exactly as the program does, one output line per input.
//
//   ostrand-check [--dir DIR] [--title | --unicode-title] [--why] [TEXT ...]
//
// Without TEXT, each line of standard input is one input. --title judges
// 8-bit titles against the keywords, --unicode-title titles in UTF-8, as
// today's browsers give them, against the Unicode word list (each whole;
// under Windows give them on standard input, since arguments arrive in the
// system's code page). Output lines: "forbidden<TAB>host",
// "allowed<TAB>host" or "invalid" for addresses, and "forbidden" or
// "allowed" for titles. With --why, each verdict of an address or an 8-bit
// title is followed by a TAB and what decided it, the rule and the list
// entry ("bad keyword xxx", "domain list .hoes.com", "no entry"), as the
// settings window's address test tells the parent. Exit 0 after judging, 2
// on misuse.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "filter/filter_set.h"
#include "filter/judging.h"
#include "filter/text.h"
#include "filter/verdict_reason.h"

namespace {

using ostrand::FilterSet;

constexpr const char* k_usage =
    "usage: ostrand-check [--dir DIR] [--title | --unicode-title] [--why] [TEXT ...]";

// What each input is.
enum class Input { address, title, unicode_title };

int usage_error(const char* problem) {
  std::fprintf(stderr, "ostrand-check: %s; %s\n", problem, k_usage);
  return 2;
}

class Judge {
 public:
  Judge(const FilterSet& set, Input input, bool why) : set_(set), input_(input), why_(why) {
    out_.reserve(1 << 16);
  }
  ~Judge() { flush(); }

  void judge(std::string_view input) {
    input = ostrand::until_nul(input);
    const std::size_t n = std::min(input.size(), sizeof(buffer_));
    std::memcpy(buffer_, input.data(), n);
    if (input_ == Input::unicode_title) {
      // Judged whole and unchanged: the Unicode judging lowers a copy.
      out_ += ostrand::unicode_title_is_forbidden(set_, input) ? "forbidden\n" : "allowed\n";
    } else if (input_ == Input::title) {
      const ostrand::TitleVerdict verdict = ostrand::judge_title(set_, {buffer_, n});
      out_ += verdict.forbidden ? "forbidden" : "allowed";
      if (why_) add_reason(ostrand::describe(ostrand::explain_title(set_, verdict.lowered_title)));
      out_ += '\n';
    } else if (const auto verdict = ostrand::judge_address(set_, {buffer_, n})) {
      out_ += verdict->forbidden ? "forbidden\t" : "allowed\t";
      out_ += verdict->host;
      if (why_) add_reason(ostrand::describe(ostrand::explain_host(set_, verdict->host)));
      out_ += '\n';
    } else {
      out_ += "invalid\n";
    }
    if (out_.size() >= (1 << 16) - 512) flush();
  }

  void flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    out_.clear();
  }

 private:
  void add_reason(const std::string& reason) {
    out_ += '\t';
    out_ += reason;
  }

  const FilterSet& set_;
  const Input input_;
  const bool why_;
  // Holds the longest text judged; judge_address and judge_title cut it.
  char buffer_[ostrand::k_max_text_length];
  std::string out_;
};

// Feeds each line of standard input to the judge: a line ends at LF, and a
// CR right before the LF is dropped.
void judge_standard_input(Judge& judge) {
  std::string pending;
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    std::string_view data(chunk, got);
    for (std::size_t lf; (lf = data.find('\n')) != std::string_view::npos; data.remove_prefix(lf + 1)) {
      std::string_view line = data.substr(0, lf);
      if (!pending.empty()) {
        pending.append(line);
        line = pending;
      }
      if (line.ends_with('\r')) line.remove_suffix(1);
      judge.judge(line);
      pending.clear();
    }
    pending.append(data);
  }
  if (!pending.empty()) judge.judge(pending);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::string dir = ".";
  Input input = Input::address;
  bool why = false;
  int first_text = 1;
  for (; first_text < argc; ++first_text) {
    const std::string_view arg = argv[first_text];
    if (arg == "--title" || arg == "--unicode-title") {
      const Input chosen = arg == "--title" ? Input::title : Input::unicode_title;
      if (input != Input::address && input != chosen)
        return usage_error("--title and --unicode-title exclude each other");
      input = chosen;
    } else if (arg == "--why") {
      why = true;
    } else if (arg == "--dir") {
      if (++first_text == argc) return usage_error("--dir needs a folder");
      dir = argv[first_text];
    } else if (arg == "--") {
      ++first_text;
      break;
    } else if (arg.starts_with("--")) {
      return usage_error("unknown option");
    } else {
      break;
    }
  }
  if (why && input == Input::unicode_title) return usage_error("--why gives no reasons for Unicode titles");
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) return usage_error("no such folder");

  const auto set = ostrand::load_filter_set(dir + "/" + ostrand::k_lists_dir);
  {
    Judge judge(*set, input, why);
    if (first_text < argc) {
      for (int i = first_text; i < argc; ++i) judge.judge(argv[i]);
    } else {
      judge_standard_input(judge);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
