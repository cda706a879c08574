// A child's script against the running program, with a password set and
// without typing it: every door but the password stays shut, and every stop
// leaves a trace in the report. Each attack is what any program on the same
// account can do to another one's windows and process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/registry_names.h"
#include "settings/settings_store.h"
#include "tests/app/program_test_support.h"
#include "tests/monitor/monitor_test_support.h"
#include "tests/settings/registry_test_support.h"
#include "ui/control_ids.h"

namespace ostrand {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr const char* k_password = "tajne haslo";
// The sentences of the trace entries, in Windows-1250.
constexpr std::string_view k_stopped_start =
    "Ostrand nie dzia\xB3"
    "a\xB3 od ";
constexpr std::string_view k_stopped_end = ": zamkni\xEAty z zewn\xB9trz lub awaria";
constexpr std::string_view k_clock_changed = "Zmieniono zegar lub stref\xEA czasow\xB9: by\xB3o ";

// Its message-only windows, which no enumeration of the desktop lists but
// any program can find.
std::vector<HWND> message_only_windows(DWORD process_id) {
  std::vector<HWND> found;
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process_id) found.push_back(window);
  }
  return found;
}

std::vector<HWND> top_level_windows(DWORD process_id) {
  struct Search {
    DWORD process_id;
    std::vector<HWND> found;
  } search{process_id, {}};
  EnumWindows(
      [](HWND window, LPARAM context) {
        auto& s = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.process_id) s.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> children(HWND window, const char* window_class) {
  std::vector<HWND> found;
  for (HWND child = FindWindowExA(window, nullptr, window_class, nullptr); child;
       child = FindWindowExA(window, child, window_class, nullptr)) {
    found.push_back(child);
    // Controls inside the group boxes.
    for (HWND inner : children(child, window_class)) found.push_back(inner);
  }
  return found;
}

// Waits until the program has handled everything sent or posted so far.
void settle(HWND window) {
  DWORD_PTR answer = 0;
  for (int i = 0; i < 3; ++i) SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 10'000, &answer);
}

// What the program keeps: the product key's values and the autostart entry,
// each as its type and bytes.
using Stored = std::optional<std::pair<DWORD, std::vector<std::uint8_t>>>;
std::vector<Stored> stored_settings() {
  std::vector<Stored> values;
  const auto add = [&](const std::optional<StoredValue>& value) {
    values.push_back(value ? Stored(std::pair(value->type, value->bytes)) : std::nullopt);
  };
  for (const char* name : {registry_names::k_password, registry_names::k_unlock_code,
                           registry_names::k_report_to_file, registry_names::k_report_file_name}) {
    add(stored_value(registry_names::k_product_key, name));
  }
  for (int day = 0; day < 7; ++day) {
    add(stored_value(registry_names::k_days_key, registry_names::day_start_value(day).c_str()));
    add(stored_value(registry_names::k_days_key, registry_names::day_end_value(day).c_str()));
  }
  add(stored_value(registry_names::k_run_key, registry_names::k_autostart));
  return values;
}

std::vector<std::string> list_files(const Installation& installation) {
  std::vector<std::string> contents;
  for (const auto& entry : fs::directory_iterator(installation.folder().root() / "lists")) {
    contents.push_back(entry.path().filename().string() + ":" + read_file(entry.path()));
  }
  return contents;
}

bool has_entry(const fs::path& report, std::string_view title_part) {
  for (const ReportEntry& entry : report_entries(read_file(report))) {
    if (entry.title.find(title_part) != std::string::npos) return true;
  }
  return false;
}

class ChildProbe : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    set_password(k_password);
    write_file(installation_.report_file(), "");
  }

  std::unique_ptr<RunningProgram> start() {
    auto program = std::make_unique<RunningProgram>(installation_, installation_.folder().root().string());
    EXPECT_NE(program->main_window(), nullptr);
    EXPECT_NE(program->window(k_settings_window_class), nullptr);
    return program;
  }
  bool still_runs(const RunningProgram& program) const {
    return WaitForSingleObject(program.process().handle(), 0) == WAIT_TIMEOUT;
  }

  Installation installation_;
  TempFolder elsewhere_;
  FixtureLog log_{elsewhere_.path("log.txt")};
};

TEST_F(ChildProbe, TheSettingsWindowStaysHiddenAndItsControlsDoNothingFromOutside) {
  const auto program = start();
  const HWND main_window = program->main_window();
  const HWND settings = program->window(k_settings_window_class);
  const auto settings_before = stored_settings();
  const auto lists_before = list_files(installation_);

  ShowWindow(settings, SW_SHOW);
  ShowWindow(settings, SW_RESTORE);
  SetWindowPos(settings, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  SetWindowLongPtrA(settings, GWL_STYLE, GetWindowLongPtrA(settings, GWL_STYLE) | WS_VISIBLE);
  settle(settings);
  EXPECT_FALSE(IsWindowVisible(settings)) << "shown from outside";

  // A new password typed in and confirmed, the list editor filled, every
  // check box ticked, then every button clicked in both ways a script can.
  for (HWND edit : children(settings, "Edit")) {
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("przejete"));
    PostMessageA(edit, WM_CHAR, '\r', 0);
  }
  for (HWND button : children(settings, "Button")) {
    PostMessageA(button, BM_CLICK, 0, 0);
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
  // The hidden "Ustaw hasło" of the main window opens the settings only
  // while no password is set.
  for (HWND button : children(main_window, "Button")) {
    PostMessageA(main_window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
  settle(settings);
  settle(main_window);

  EXPECT_TRUE(still_runs(*program)) << "a posted click on \"Zamknij monitor\" ended the program";
  EXPECT_FALSE(IsWindowVisible(settings));
  // "Kod odblokowania..." among them: no box gives the unlock code away.
  for (HWND window : top_level_windows(program->process().process_id())) {
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    EXPECT_FALSE(IsWindowVisible(window) && std::string(class_name) == "#32770") << "a box opened";
  }
  EXPECT_EQ(stored_settings(), settings_before) << "a setting or the password changed";
  EXPECT_EQ(list_files(installation_), lists_before) << "a list file changed";
  ASSERT_TRUE(program->unlock("przejete"));
  settle(main_window);
  EXPECT_FALSE(IsWindowVisible(settings)) << "the password typed in from outside was taken";

  // The password itself still opens it, and then the window acts.
  ASSERT_TRUE(program->unlock(k_password));
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(settings); }));
  // Hidden again (its close button), it is locked again.
  SendMessageA(settings, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(settings));
  ShowWindow(settings, SW_SHOW);
  settle(settings);
  EXPECT_FALSE(IsWindowVisible(settings)) << "shown from outside after it was closed";
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
}

TEST_F(ChildProbe, CloseQuitAndSessionEndMessagesLeaveItRunningAndASecondStartShowsIt) {
  const auto program = start();
  const HWND main_window = program->main_window();
  const HWND tray_window = program->window("OstrandTrayWindow");
  ASSERT_NE(tray_window, nullptr);

  // taskkill without /F, and the same to the windows that bring the
  // monitor's findings back; then a quit posted to the thread, then the end
  // of a session that goes on.
  const std::vector<HWND> message_only = message_only_windows(program->process().process_id());
  EXPECT_FALSE(message_only.empty());
  for (HWND window : top_level_windows(program->process().process_id())) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_BLOCK, 10'000, &answer);
  }
  for (HWND window : message_only) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_BLOCK, 10'000, &answer);
  }
  PostThreadMessageA(GetWindowThreadProcessId(main_window, nullptr), WM_QUIT, 0, 0);
  PostMessageA(main_window, WM_QUIT, 0, 0);
  DWORD_PTR answer = 0;
  EXPECT_TRUE(SendMessageTimeoutA(main_window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 10'000,
                                  &answer));
  EXPECT_TRUE(
      SendMessageTimeoutA(main_window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 10'000, &answer));
  settle(main_window);
  EXPECT_FALSE(program->process().wait_for_exit(2s).has_value()) << "the program ended";
  EXPECT_TRUE(IsWindow(tray_window)) << "the tray icon's window is gone";
  for (HWND window : message_only) EXPECT_TRUE(IsWindow(window)) << "a message-only window is gone";
  EXPECT_TRUE(IsWindow(main_window));

  // Hidden to the tray by its timer; a second start brings it back.
  ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main_window); }));
  {
    const RunningProgram second(installation_, installation_.folder().root().string());
    EXPECT_EQ(second.process().wait_for_exit(), std::optional<DWORD>(0));
  }
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_window) != FALSE; }))
      << "a second start did not show the running copy";
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
}

TEST_F(ChildProbe, AKillLosesNoEntryAndTheNextStartSaysWhenTheFilterWasOff) {
  {
    const auto program = start();
    FixtureBrowser::Options options;
    options.title = "Zwykla strona";
    options.address = k_forbidden_address;
    const FixtureBrowser browser(log_, options);
    ASSERT_EQ(browser.start_error(), "");
    // In the file while the program runs, not only at the quit.
    EXPECT_TRUE(wait_until([&] {
      const auto entries = report_entries(read_file(installation_.report_file()));
      return !entries.empty() && entries.front().title == "zwykla strona";
    }));
    TerminateProcess(program->process().handle(), 1);
    EXPECT_TRUE(program->process().wait_for_exit().has_value());
  }
  const auto again = start();
  ASSERT_TRUE(wait_until([&] { return has_entry(installation_.report_file(), k_stopped_start); }));
  const auto entries = report_entries(read_file(installation_.report_file()));
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[0].host, k_forbidden_host) << "the entry made before the kill was lost";
  const auto gap = std::ranges::find_if(
      entries, [](const ReportEntry& entry) { return entry.title.starts_with(k_stopped_start); });
  ASSERT_NE(gap, entries.end());
  const std::string& stopped = gap->title;
  EXPECT_TRUE(stopped.starts_with(k_stopped_start)) << stopped;
  EXPECT_TRUE(stopped.ends_with(k_stopped_end)) << stopped;
  // Both moments, each as the report writes a moment.
  const std::string between =
      stopped.substr(k_stopped_start.size(), stopped.size() - k_stopped_start.size() - k_stopped_end.size());
  const std::size_t to = between.find(" do ");
  ASSERT_NE(to, std::string::npos) << stopped;
  EXPECT_FALSE(between.substr(0, to).empty());
  EXPECT_EQ(between.substr(to + 4), gap->date_time) << "the end of the gap is this start";

  // A quit is a clean end: the next start says nothing.
  EXPECT_EQ(again->quit(), std::optional<DWORD>(0));
  const auto last = start();
  EXPECT_EQ(last->quit(), std::optional<DWORD>(0));
  EXPECT_EQ(report_entries(read_file(installation_.report_file())).size(), entries.size());
}

TEST_F(ChildProbe, ChangesBehindTheProgramsBackGiveEntriesAndAClockMessageAloneNone) {
  // Autostart on, as the settings store writes it.
  put_text(registry_names::k_run_key, registry_names::k_autostart, '"' + installation_.program() + '"');
  const auto program = start();
  // What Windows sends to every window when the clock is set, sent while
  // the clock stays as it is.
  SendMessageA(program->main_window(), WM_TIMECHANGE, 0, 0);

  RegDeleteKeyValueA(HKEY_CURRENT_USER, registry_names::k_run_key, registry_names::k_autostart);
  fs::remove(installation_.folder().root() / "lists" / "bad_keywords");
  EXPECT_TRUE(wait_until([&] {
    return has_entry(installation_.report_file(), "Plik listy bad_keywords usuni\xEAty poza programem");
  }));
  EXPECT_TRUE(wait_until(
      [&] { return has_entry(installation_.report_file(), "Wpis autostartu usuni\xEAty poza programem"); }));
  EXPECT_FALSE(has_entry(installation_.report_file(), k_clock_changed)) << "no clock moved";

  // The list editor's own save is no change from outside: the parent saves
  // the black list of sites, then the white list is removed, which the same
  // look at the files finds.
  ASSERT_TRUE(program->unlock(k_password));
  const HWND settings = program->window(k_settings_window_class);
  ASSERT_TRUE(wait_until([&] { return IsWindowVisible(settings) != FALSE; }));
  const HWND lists = GetDlgItem(settings, control_ids::settings_window_id("lists_list"));
  SendMessageA(lists, LB_SETCURSEL, 3, 0);
  SendMessageA(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(lists), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(lists));
  const HWND save = GetDlgItem(settings, control_ids::settings_window_id("save_list_file"));
  PostMessageA(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(save), BN_CLICKED),
               reinterpret_cast<LPARAM>(save));
  // The list's "www.elided.example" is kept as "elided.example", which a
  // box tells the parent.
  ASSERT_TRUE(answer_yes(program->process().process_id()));
  // The editor writes CR LF line breaks where the test wrote LF.
  ASSERT_NE(read_file(installation_.folder().root() / "lists" / "bad_user_sites").find("\r\n"),
            std::string::npos)
      << "the editor did not save";
  fs::remove(installation_.folder().root() / "lists" / "good_user_sites");
  EXPECT_TRUE(wait_until([&] {
    return has_entry(installation_.report_file(), "Plik listy good_user_sites usuni\xEAty poza programem");
  }));
  EXPECT_FALSE(has_entry(installation_.report_file(), "bad_user_sites"))
      << "the editor's own save was reported";

  // Between runs.
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
  write_file(installation_.folder().root() / "lists" / "good_keywords", "");
  const auto next = start();
  EXPECT_TRUE(wait_until([&] {
    return has_entry(installation_.report_file(), "Plik listy good_keywords opr\xF3\xBFniony poza programem");
  }));
  EXPECT_EQ(next->quit(), std::optional<DWORD>(0));
}

TEST_F(ChildProbe, SettingsAndThePasswordChangedBehindTheProgramsBackGiveEntries) {
  constexpr std::string_view k_settings_changed = "Ustawienia zmienione poza programem";
  constexpr std::string_view k_password_removed = "Has\xB3o usuni\xEAte poza programem";
  const auto count = [&](std::string_view title) {
    return std::ranges::count_if(report_entries(read_file(installation_.report_file())),
                                 [&](const ReportEntry& entry) { return entry.title == title; });
  };
  const auto program = start();
  ASSERT_TRUE(program->unlock(k_password));
  const HWND settings = program->window(k_settings_window_class);
  ASSERT_TRUE(wait_until([&] { return IsWindowVisible(settings) != FALSE; }));

  // The parent's own saves, of the settings and of a new password, are no
  // change from outside.
  const auto click = [&](int id) {
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(settings, id)));
  };
  click(control_ids::settings_window_id("accept"));
  for (const int field :
       {control_ids::settings_window_id("new_pass"), control_ids::settings_window_id("new_pass_repeat")}) {
    SendMessageA(GetDlgItem(settings, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(k_password));
  }
  click(control_ids::settings_window_id("set_new_pass"));
  // The unlock code is shown to the parent in a box.
  answer_yes(program->process().process_id());
  SendMessageA(settings, WM_CLOSE, 0, 0);

  // The child's script: a day's window narrowed, then the password removed.
  put_time(registry_names::k_days_key, registry_names::day_start_value(2).c_str(), 0.75);
  EXPECT_TRUE(wait_until([&] { return count(k_settings_changed) == 1; }));
  RegDeleteKeyValueA(HKEY_CURRENT_USER, registry_names::k_product_key, registry_names::k_password);
  EXPECT_TRUE(wait_until([&] { return count(k_password_removed) == 1; }));
  EXPECT_EQ(count(k_settings_changed), 1) << "the parent's own saves or the password's removal were reported";

  // Between runs: found at the next start.
  EXPECT_EQ(program->quit(), std::optional<DWORD>(0));
  put_text(registry_names::k_product_key, registry_names::k_report_file_name,
           installation_.report_file().string());
  const auto next = start();
  EXPECT_TRUE(wait_until([&] { return count(k_settings_changed) == 2; }));
  EXPECT_EQ(next->quit(), std::optional<DWORD>(0));
  EXPECT_EQ(count(k_settings_changed), 2);
  EXPECT_EQ(count(k_password_removed), 1);
}

}  // namespace
}  // namespace ostrand
