// A child's script against the running program's watch, with a password
// set and not typed: a quit posted everywhere, a flood of messages, a decoy
// that takes its keys and never goes, and the watch's own thread held.
// Forbidden windows are still sent away in time, and whatever stops the
// watch is told in the report.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "monitor/block_page.h"
#include "settings/settings_store.h"
#include "tests/app/program_test_support.h"
#include "tests/monitor/monitor_test_support.h"
#include "tests/settings/registry_test_support.h"
#include "win/handles.h"

namespace ostrand {
namespace {

using namespace test_support;
using namespace std::chrono_literals;

constexpr const char* k_password = "tajne haslo";
// The watchdog's sentences, in Windows-1250.
constexpr std::string_view k_standing_still = "Filtr nie sprawdza okien od ";
constexpr std::string_view k_stood_still = "Filtr nie sprawdza\xB3 okien od ";

std::vector<DWORD> threads_of(DWORD process_id) {
  std::vector<DWORD> found;
  const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == process_id) found.push_back(entry.th32ThreadID);
  }
  return found;
}

// Every window of the process: top-level, of each thread, and message-only.
std::vector<HWND> windows_of(DWORD process_id) {
  std::vector<HWND> found;
  const auto collect = [](HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  };
  for (const DWORD thread : threads_of(process_id)) {
    EnumThreadWindows(thread, collect, reinterpret_cast<LPARAM>(&found));
  }
  std::vector<HWND> top_level;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&top_level));
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
    top_level.push_back(window);
  }
  for (const HWND window : top_level) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process_id) found.push_back(window);
  }
  return found;
}

// The thread of the monitor: the one that owns its window events' window.
DWORD monitor_thread(DWORD process_id) {
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, "OstrandWindowEvents", nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, "OstrandWindowEvents", nullptr)) {
    DWORD owner = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &owner);
    if (owner == process_id) return thread;
  }
  return 0;
}

bool has_entry(const std::filesystem::path& report, std::string_view title_start) {
  for (const ReportEntry& entry : report_entries(read_file(report))) {
    if (entry.title.starts_with(title_start)) return true;
  }
  return false;
}

class ChildWatch : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    set_password(k_password);
    write_file(installation_.report_file(), "");
  }

  std::unique_ptr<RunningProgram> start_program() {
    auto program = std::make_unique<RunningProgram>(installation_, installation_.folder().root().string());
    EXPECT_NE(program->main_window(), nullptr);
    EXPECT_NE(program->window(k_settings_window_class), nullptr);
    return program;
  }
  std::unique_ptr<FixtureBrowser> open(std::string name, std::string address, std::string_view program = {},
                                       std::vector<std::string> extra = {}) {
    FixtureBrowser::Options options;
    if (!program.empty()) options.program = program;
    options.name = std::move(name);
    options.title = "Zwykla strona";
    options.address = std::move(address);
    options.extra = std::move(extra);
    auto browser = std::make_unique<FixtureBrowser>(log_, options);
    EXPECT_EQ(browser->start_error(), "");
    return browser;
  }
  // From a fixture's ready line to the block page's address reaching it,
  // by the tick count both write; none while it has not.
  std::optional<std::chrono::milliseconds> time_to_block_page(std::string_view name) const {
    const auto ready = log_.events("ready", name);
    if (ready.empty()) return std::nullopt;
    for (const FixtureEvent& e : log_.events()) {
      if (e.name != name) continue;
      const bool sent = (e.event == "settext" && e.data == block_page_address) ||
                        (e.event == "navigate" && e.data == block_page_address);
      if (sent) return std::chrono::milliseconds(e.time_ms - ready.front().time_ms);
    }
    return std::nullopt;
  }
  bool in_report(std::string_view host) const {
    for (const ReportEntry& entry : report_entries(read_file(installation_.report_file()))) {
      if (entry.host == host) return true;
    }
    return false;
  }

  Installation installation_;
  TempFolder elsewhere_;
  FixtureLog log_{elsewhere_.path("log.txt")};
};

TEST_F(ChildWatch, AQuitPostedToEveryThreadAndWindowLeavesTheWatchRunning) {
  const auto program = start_program();
  const DWORD process_id = program->process().process_id();
  const std::vector<DWORD> threads = threads_of(process_id);
  const std::vector<HWND> windows = windows_of(process_id);
  ASSERT_NE(monitor_thread(process_id), 0u);
  for (const DWORD thread : threads) PostThreadMessageA(thread, WM_QUIT, 0, 0);
  for (const HWND window : windows) PostMessageA(window, WM_QUIT, 0, 0);
  // Time for every thread to have met its quit.
  std::this_thread::sleep_for(2s);

  const auto browser = open("forbidden", k_forbidden_address);
  EXPECT_TRUE(wait_until([&] { return time_to_block_page("forbidden").has_value(); }))
      << "the watch ended on a quit from outside";
  EXPECT_TRUE(wait_until([&] { return in_report(k_forbidden_host); })) << "its entry did not reach the file";
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
}

TEST_F(ChildWatch, AFloodOfMessagesToTheWindowsDelaysNoSweep) {
  const auto program = start_program();
  const HWND main_window = program->main_window();
  const HWND field = FindWindowExA(main_window, nullptr, "Edit", nullptr);
  ASSERT_NE(field, nullptr);
  std::atomic<bool> flooding{true};
  // Each session-end message saves the report, each character is checked
  // as a password: two threads keep the interface thread busy.
  std::thread session_ends([&] {
    while (flooding) {
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(main_window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 1000, &answer);
    }
  });
  std::thread characters([&] {
    while (flooding) {
      if (!PostMessageA(field, WM_CHAR, 'x', 0)) std::this_thread::sleep_for(1ms);
    }
  });
  std::this_thread::sleep_for(2s);  // the flood under way
  const auto browser = open("forbidden", k_forbidden_address);
  const bool sent = wait_until([&] { return time_to_block_page("forbidden").has_value(); }, 10s);
  flooding = false;
  session_ends.join();
  characters.join();
  ASSERT_TRUE(sent) << "never sent away under the flood";
  EXPECT_LT(*time_to_block_page("forbidden"), 2s);
  EXPECT_TRUE(wait_until([&] { return in_report(k_forbidden_host); })) << "its entry did not reach the file";
  // The characters still queued are each checked as a password: a quit
  // would wait behind them.
  TerminateProcess(program->process().handle(), 1);
  EXPECT_TRUE(program->process().wait_for_exit().has_value());
}

TEST_F(ChildWatch, ADecoyThatNeverGoesHoldsNoOtherBrowserBack) {
  const auto program = start_program();
  const auto decoy = open("decoy", "http://decoy.forbidden.example/", fixture::k_chrome, {"--hide-on-keys"});
  ASSERT_TRUE(wait_until([&] { return !log_.events("hide", "decoy").empty(); }));
  const auto other = open("other", "http://other.forbidden.example/", fixture::k_firefox);
  ASSERT_TRUE(wait_until([&] { return time_to_block_page("other").has_value(); })) << read_file(log_.path());
  EXPECT_LT(*time_to_block_page("other"), 3s);
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
}

TEST_F(ChildWatch, AHeldWatchIsToldAtOnceAndAfterAKillAtTheNextStart) {
  {
    const auto program = start_program();
    // Running the watch first, so that it stands still from a look on.
    std::this_thread::sleep_for(2s);
    const DWORD thread_id = monitor_thread(program->process().process_id());
    ASSERT_NE(thread_id, 0u);
    const KernelHandle held(OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread_id));
    ASSERT_TRUE(held);
    const auto suspended = std::chrono::steady_clock::now();
    ASSERT_NE(SuspendThread(held.get()), static_cast<DWORD>(-1));
    ASSERT_TRUE(wait_until([&] { return has_entry(installation_.report_file(), k_standing_still); }, 20s));
    // Ten seconds and the watchdog's own second, with a margin.
    EXPECT_LT(std::chrono::steady_clock::now() - suspended, 16s);
    TerminateProcess(program->process().handle(), 1);
    EXPECT_TRUE(program->process().wait_for_exit().has_value());
  }
  const auto again = start_program();
  EXPECT_TRUE(wait_until([&] { return has_entry(installation_.report_file(), k_stood_still); }))
      << read_file(installation_.report_file());
  EXPECT_EQ(again->quit(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace ostrand
