// A fixture for the windows' tests: a clean registry of the test prefix,
// the unlock code 42, a working directory of the test's own with its list
// files and an empty report file, the message boxes, the exception display,
// the open-file dialog, the tray menu and the browser start all replaced by
// recorders, the notification area watched (and made to refuse the icon
// when a test asks), and helpers that act on the windows with real messages, as a
// person would.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/guess_limit.h"
#include "tests/settings/registry_test_support.h"
#include "ui/main_window.h"
#include "ui/open_address.h"
#include "ui/program_state.h"
#include "ui/settings_window.h"
#include "ui/win/open_file_dialog.h"
#include "ui/win/popup_menu.h"
#include "ui/win/tray_icon.h"

namespace ostrand::test_support {

inline constexpr int k_test_unlock_code = 42;

class UiTest : public RegistryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Start-up's steps 2 to 8: unlock code, FilterSet from the test's lists,
  // the main window (shown, as the message loop would show it), then the
  // settings window; then, unless told otherwise, the settings window
  // opened as the password opens it, since only then do its controls act.
  void start_program(bool open_settings = true);
  void load_filter_set_now();

  // Writes a word-list file under lists/ in the test's directory.
  void write_list(const std::string& name, const std::string& content);
  std::string read_file(const std::string& relative_path) const;
  const std::filesystem::path& directory() const { return directory_; }

  // Runs the message loop for a while, or until done holds.
  static void pump_for(std::chrono::milliseconds duration);
  static bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // True, once, after a quit operation asked the message loop to end.
  static bool quit_requested();

  // Types text into a control character by character (WM_CHAR), and the
  // other keys a person uses.
  static void type(const win::Control& control, const std::string& text);
  static void select_all(const win::Control& control);
  static void backspace(const win::Control& control);
  static void press_enter(const win::Control& control);
  // Gives the control the focus and presses a key there, with the
  // messages the message loop delivers for it: key-down, the character
  // for Enter, Space and Escape, key-up.
  static void press_key(const win::Control& control, UINT key);
  // Replaces a field's whole text by typing over it, as a person does
  // after selecting everything.
  static void retype(const win::Control& control, const std::string& text);
  // Lets the password field's text stand still until it has been checked,
  // as it is once the typing pauses.
  void wait_for_password_check();
  static void click(const win::Control& control);
  static void click_list_item(const win::ListBox& list, int index);
  static void choose_day(win::ComboBox& days, int index);

  TForm1& form1() { return *Form1; }
  TForm2& form2() { return *Form2; }

  std::vector<std::string> exceptions_;  // as the exception display shows them
  std::vector<std::string> opened_addresses_;
  int menus_opened_ = 0;
  std::vector<std::wstring> last_menu_items_;
  // What the next open-file dialog does: a name to choose, or cancel.
  std::optional<std::string> next_dialog_choice_;
  std::function<void()> during_dialog_;
  // Which item the next tray menu chooses (none: the menu is dismissed).
  std::optional<std::size_t> next_menu_choice_;
  // Every request made to the notification area, in order. While
  // shell_refuses_icons_ holds, adding an icon fails, as it does before
  // the shell's notification area is ready; everything else reaches the
  // real shell.
  struct IconRequest {
    DWORD message;
    NOTIFYICONDATAW data;
  };
  std::vector<IconRequest> icon_requests_;
  bool shell_refuses_icons_ = false;
  // Every question the program asked, and the answer to the next ones.
  std::vector<std::wstring> questions_;
  bool answer_yes_ = true;

 private:
  std::filesystem::path directory_;
  std::string previous_directory_;
  // Made for each start, as the program makes it once per run.
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  ExceptionHandler previous_exception_handler_;
  QuestionHandler previous_question_handler_;
  win::OpenFileRunner previous_runner_;
  win::MenuTracker previous_tracker_;
  win::NotifyIconCall previous_icon_call_;
  AddressOpener previous_opener_;
  GuessClock previous_guess_clock_;
};

}  // namespace ostrand::test_support
