// The soak run: ostrand.exe with the shipped lists, among fixture browsers
// of both kinds that start and end at random (from a seed), for as long as
// asked; then the program saves its report as at logoff, and the fixtures'
// logs and the report are held against what it ought to have done.
//
//   soak_driver --seconds N --seed S --lists DIR --work DIR [--grace-ms MS]
//
// DIR --lists: the lists shipped with the program; --work: an empty folder
// for the installation and the fixtures' logs; --grace-ms: how long a
// forbidden window must have been able to answer before it must have been
// sent away (default 5000: the monitor promises 2 s whatever other
// browsers do, and a loaded machine adds to it; a window starved for good
// is what it catches).
// Prints the figures of the
// run; exits 0 when every check held, 1 when one failed, 2 on wrong usage
// or when the run could not be set up.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "filter/filter_set.h"
#include "filter/judging.h"
#include "tests/fixtures/fixture_support.h"
#include "tests/soak/program_probe.h"
#include "tests/soak/soak_expectation.h"
#include "tests/soak/soak_outcome.h"
#include "tests/soak/soak_plan.h"

namespace ostrand::soak {
namespace {

namespace fs = std::filesystem;
using test_support::ChildProcess;

struct Options {
  unsigned seconds = 120;
  std::uint32_t seed = 0;
  fs::path lists;
  fs::path work;
  unsigned grace_ms = 5'000;
};

// After the last window has started, the run goes on this long, so that
// the last ones are due too.
constexpr unsigned k_settle_ms = 20'000;
constexpr DWORD k_loop_ms = 50;
// The own lifetime of a window that the driver ends from outside: past any
// run's end.
constexpr unsigned k_killed_lifetime_ms = 0x7fffffff;

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--seconds") {
      options.seconds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (name == "--lists") {
      options.lists = value;
    } else if (name == "--work") {
      options.work = value;
    } else if (name == "--grace-ms") {
      options.grace_ms = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || options.lists.empty() || options.work.empty() || options.seconds * 1000 <= k_settle_ms)
    return std::nullopt;
  return options;
}

std::vector<std::string> lines_of(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool title_forbidden(const FilterSet& set, std::string title) {
  title.resize(k_max_text_length + 1, '\0');
  return judge_title(set, title).forbidden;
}

bool host_forbidden(const FilterSet& set, const std::string& host) {
  std::string address = "http://" + host + "/";
  address.resize(std::max(address.size(), k_max_text_length) + 1, '\0');
  const auto verdict = judge_address(set, address);
  return verdict && verdict->forbidden;
}

// Hosts of the shipped domain lists that the engine forbids, and the
// shipped bad words that forbid a plain title: a few of each, by the seed.
void pick_forbidden_texts(const FilterSet& set, const fs::path& lists, std::uint32_t seed,
                          PlanInputs& inputs) {
  std::mt19937 random(seed ^ 0x5eedu);
  for (const char* file : {"com.list", "net.list", "org.list", "general.list"}) {
    std::vector<std::string> hosts;
    for (const std::string& line : lines_of(lists / file)) {
      if (line.find('.') != std::string::npos && line.find(' ') == std::string::npos && line[0] != '#' &&
          line[0] != '.')
        hosts.push_back(line);
    }
    for (int i = 0; i < 5 && !hosts.empty(); ++i) {
      const std::string& host = hosts[random() % hosts.size()];
      if (host_forbidden(set, host)) inputs.forbidden_hosts.push_back(host);
    }
  }
  const std::vector<std::string> words = lines_of(lists / "bad_keywords");
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (!words[i].empty() && title_forbidden(set, "w0 Zwykla strona " + words[i]))
      inputs.bad_words.push_back(words[i]);
  }
}

// The program as installed: ostrand.exe with the shipped lists beside it,
// and an empty report, as after a first quit.
bool install(const fs::path& lists, const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder / "lists", error);
  fs::copy_file(test_support::built_program("app/ostrand.exe"), folder / "ostrand.exe",
                fs::copy_options::overwrite_existing, error);
  if (error) return false;
  for (const auto& entry : fs::directory_iterator(lists)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md")
      fs::copy_file(entry.path(), folder / "lists" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }
  test_support::write_file(folder / "raport.txt", "");
  return true;
}

std::string fixture_arguments(const SoakWindow& window, const std::string& log_file) {
  std::vector<std::string> words{
      "--log",         log_file,
      "--name",        window.id,
      "--title-hex",   test_support::hex(window.title),
      "--address-hex", test_support::hex(window.address),
      "--lifetime-ms", std::to_string(window.killed ? k_killed_lifetime_ms : window.lifetime_ms)};
  if (window.hang_ms > 0) words.insert(words.end(), {"--hang-ms", std::to_string(window.hang_ms)});
  if (window.slow_ms > 0) {
    words.insert(words.end(), {"--slow-ms", std::to_string(window.slow_ms)});
    if (window.modern) words.insert(words.end(), {"--slow-tree-ms", std::to_string(window.slow_ms)});
  }
  words.insert(words.end(), window.options.begin(), window.options.end());
  std::string arguments;
  for (const std::string& word : words) {
    if (!arguments.empty()) arguments += ' ';
    arguments += test_support::quote_argument(word);
  }
  return arguments;
}

// The drawn windows, one a line, for reading the logs after a run.
void write_plan(const std::vector<WindowRun>& windows, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (const WindowRun& run : windows) {
    const SoakWindow& window = run.window;
    out << window.id << " " << window.program << " " << window.trait << " start " << window.start_ms
        << " lifetime " << window.lifetime_ms << " hang " << window.hang_ms << " slow " << window.slow_ms
        << (window.killed ? " killed" : "") << (run.expectation.forbidden ? " forbidden " : " allowed ")
        << run.expectation.host << " title-hex " << test_support::hex(window.title) << " address-hex "
        << test_support::hex(window.address);
    for (const std::string& option : window.options) out << " " << option;
    out << "\n";
  }
}

// Ends the session as Windows does at logoff: the program saves its report
// at either message and may then be ended without a word.
bool end_session(HWND window) {
  DWORD_PTR answer = 0;
  const bool queried =
      SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 60'000, &answer) != 0;
  const bool ended =
      SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 60'000, &answer) != 0;
  return queried && ended;
}

int run(const Options& options) {
  std::printf("soak: seed %u, %u s\n", options.seed, options.seconds);
  const std::unique_ptr<FilterSet> filter_set = load_filter_set(options.lists.string());
  PlanInputs inputs;
  inputs.seed = options.seed;
  inputs.starts_until_ms = options.seconds * 1000 - k_settle_ms;
  pick_forbidden_texts(*filter_set, options.lists, options.seed, inputs);
  if (inputs.forbidden_hosts.empty() || inputs.bad_words.empty()) {
    std::printf("soak: the lists in %s forbid no host or no title\n", options.lists.string().c_str());
    return 2;
  }

  const fs::path installation = options.work / "ostrand";
  const fs::path logs = options.work / "logs";
  fs::create_directories(logs);
  if (!install(options.lists, installation)) {
    std::printf("soak: cannot install the program into %s\n", installation.string().c_str());
    return 2;
  }
  ChildProcess program((installation / "ostrand.exe").string(), "", installation.string());
  HWND main_window = nullptr;
  if (!program.started() || !test_support::wait_until([&] {
        return (main_window = test_support::find_window(program.process_id(), "TForm1")) != nullptr;
      })) {
    std::printf("soak: the program did not start\n");
    return 2;
  }

  RunFacts facts;
  facts.grace_ms = options.grace_ms;
  facts.program_up_ms = GetTickCount64();
  ProgramProbe probe(main_window, program.handle());
  for (SoakWindow& window : make_plan(inputs)) {
    WindowRun run;
    run.expectation = expect(*filter_set, window);
    run.log_file = (logs / (window.id + ".log")).string();
    run.window = std::move(window);
    facts.windows.push_back(std::move(run));
  }

  write_plan(facts.windows, options.work / "plan.txt");

  std::vector<std::unique_ptr<ChildProcess>> processes(facts.windows.size());
  std::size_t next = 0;
  bool program_ended = false;
  for (;;) {
    const unsigned long long now = GetTickCount64();
    if (now >= facts.program_up_ms + options.seconds * 1000ULL) break;
    for (; next < facts.windows.size() && facts.program_up_ms + facts.windows[next].window.start_ms <= now;
         ++next) {
      WindowRun& run = facts.windows[next];
      processes[next] = std::make_unique<ChildProcess>(test_support::built_program(run.window.program),
                                                       fixture_arguments(run.window, run.log_file), "");
      run.started = processes[next]->started();
    }
    for (std::size_t i = 0; i < next; ++i) {
      if (!processes[i]) continue;
      const SoakWindow& window = facts.windows[i].window;
      if (window.killed && now >= facts.program_up_ms + window.start_ms + window.lifetime_ms)
        TerminateProcess(processes[i]->handle(), 0);
      if (!processes[i]->started() || processes[i]->wait_for_exit(std::chrono::milliseconds(0))) {
        // Gone: its handle is let go, for runs of thousands of windows.
        if (processes[i]->started()) facts.windows[i].ended_ms = now;
        processes[i].reset();
      }
    }
    if (program.wait_for_exit(std::chrono::milliseconds(0))) {
      program_ended = true;
      break;
    }
    Sleep(k_loop_ms);
  }

  // The windows end first, so that nothing is sent away while the report
  // is saved; the tick under way is let finish.
  facts.end_ms = GetTickCount64();
  for (std::size_t i = 0; i < next; ++i) {
    if (!processes[i]) continue;
    facts.windows[i].ended_ms = facts.end_ms;
    processes[i].reset();
  }
  Sleep(2'000);
  bool saved = false;
  if (!program_ended) saved = end_session(main_window);
  probe.stop();
  program_ended = program_ended || program.wait_for_exit(std::chrono::milliseconds(0)).has_value();
  TerminateProcess(program.handle(), 0);
  facts.report = test_support::read_file(installation / "raport.txt");
  facts.answers = probe.answers();
  facts.memory = probe.memory();

  bool passed = judge_run(facts);
  if (program_ended) {
    std::printf("  FAILED: the program ended during the run\n");
    passed = false;
  } else if (!saved) {
    std::printf("  FAILED: the program did not answer the end of the session\n");
    passed = false;
  }
  // The script removes the folder after a pass, so it is named only on failure.
  if (passed)
    std::printf("soak: passed (seed %u)\n", options.seed);
  else
    std::printf("soak: FAILED (seed %u; logs and report in %s)\n", options.seed,
                options.work.string().c_str());
  return passed ? 0 : 1;
}

}  // namespace
}  // namespace ostrand::soak

int main(int argc, char** argv) {
  const auto options = ostrand::soak::parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: soak_driver --seconds N --seed S --lists DIR --work DIR [--grace-ms MS]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IONBF, 0);
  return ostrand::soak::run(*options);
}
