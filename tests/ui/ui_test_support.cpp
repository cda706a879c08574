#include "tests/ui/ui_test_support.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "settings/settings_store.h"
#include "win/program_path.h"

namespace ostrand::test_support {

using namespace std::chrono_literals;

namespace {

std::filesystem::path fresh_directory() {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("ostrand-ui-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / "lists");
  return path;
}

std::string current_directory() {
  char buffer[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, buffer);
  return buffer;
}

}  // namespace

void UiTest::SetUp() {
  RegistryTest::SetUp();
  while (quit_requested()) {
  }
  previous_directory_ = current_directory();
  directory_ = fresh_directory();
  ASSERT_TRUE(SetCurrentDirectoryA(directory_.string().c_str()));
  // As start-up fixes the program's folder for its files.
  fix_files_folder();
  // An empty report file, so that start-up reads it quietly; tests of the
  // first start remove it.
  std::ofstream(directory_ / "raport.txt", std::ios::binary);

  // Each look at the clock an hour after the last: the waits after wrong
  // passwords never hold up these tests, which type many.
  previous_guess_clock_ =
      set_guess_clock([hours = std::uint64_t{0}]() mutable { return (hours += 36'000'000'000ULL); });
  previous_question_handler_ = set_question_handler([this](std::wstring_view question) {
    questions_.emplace_back(question);
    return answer_yes_;
  });
  previous_exception_handler_ = set_exception_handler(
      [this](std::string_view text, std::string_view) { exceptions_.emplace_back(text); });
  previous_runner_ = win::set_open_file_runner([this](HWND, std::string& file_name) {
    if (during_dialog_) during_dialog_();
    if (!next_dialog_choice_) return false;
    file_name = *next_dialog_choice_;
    return true;
  });
  previous_tracker_ = win::set_menu_tracker([this](const win::PopupMenu& menu, HWND, POINT) -> UINT {
    ++menus_opened_;
    last_menu_items_.clear();
    for (std::size_t i = 0; i < menu.item_count(); ++i) last_menu_items_.push_back(menu.item_caption(i));
    return next_menu_choice_ ? static_cast<UINT>(*next_menu_choice_ + 1) : 0;
  });
  previous_icon_call_ = win::set_notify_icon_call([this](DWORD message, NOTIFYICONDATAW& data) -> BOOL {
    icon_requests_.push_back({message, data});
    if (message == NIM_ADD && shell_refuses_icons_) return FALSE;
    return Shell_NotifyIconW(message, &data);
  });
  previous_opener_ =
      set_address_opener([this](HWND, const std::string& address) { opened_addresses_.push_back(address); });
  put_dword(registry_names::k_product_key, registry_names::k_unlock_code, k_test_unlock_code);
  // The password read by an earlier test in this process must not count:
  // a read with none stored leaves nothing that matches.
  try {
    read_password();
  } catch (const std::exception&) {
  }
}

void UiTest::TearDown() {
  form2_.reset();
  form1_.reset();
  state_.reset();
  while (quit_requested()) {
  }
  set_guess_clock(std::move(previous_guess_clock_));
  set_address_opener(std::move(previous_opener_));
  win::set_notify_icon_call(std::move(previous_icon_call_));
  win::set_menu_tracker(std::move(previous_tracker_));
  win::set_open_file_runner(std::move(previous_runner_));
  set_exception_handler(std::move(previous_exception_handler_));
  set_question_handler(std::move(previous_question_handler_));
  SetCurrentDirectoryA(previous_directory_.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
  RegistryTest::TearDown();
}

void UiTest::load_filter_set_now() { state_->set_filter_set(load_filter_set()); }

void UiTest::start_program(bool open_settings) {
  ensure_unlock_code();
  state_ = std::make_unique<ProgramState>();
  load_filter_set_now();
  form1_ = std::make_unique<TForm1>(*state_);
  form2_ = std::make_unique<TForm2>(*state_);
  form1_->show();
  if (open_settings) form2_->open();
}

void UiTest::write_list(const std::string& name, const std::string& content) {
  std::ofstream file(directory_ / "lists" / name, std::ios::binary);
  file << content;
}

std::string UiTest::read_file(const std::string& relative_path) const {
  std::ifstream file(directory_ / relative_path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void UiTest::pump_for(std::chrono::milliseconds duration) {
  pump_until([] { return false; }, duration);
}

bool UiTest::pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MSG message;
    // WM_QUIT stays queued for quit_requested to see.
    while (PeekMessageW(&message, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

bool UiTest::quit_requested() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void UiTest::type(const win::Control& control, const std::string& text) {
  for (const char c : text) SendMessageA(control.hwnd(), WM_CHAR, static_cast<unsigned char>(c), 0);
}

void UiTest::select_all(const win::Control& control) { SendMessageW(control.hwnd(), EM_SETSEL, 0, -1); }

void UiTest::backspace(const win::Control& control) { SendMessageW(control.hwnd(), WM_CHAR, VK_BACK, 0); }

void UiTest::press_enter(const win::Control& control) { SendMessageW(control.hwnd(), WM_CHAR, L'\r', 0); }

void UiTest::press_key(const win::Control& control, UINT key) {
  SetFocus(control.hwnd());
  const HWND target = GetFocus();  // a combo box's text part takes it
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  const LPARAM up = down | (1L << 30) | (1L << 31);
  SendMessageW(target, WM_KEYDOWN, key, down);
  if (key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE) {
    const wchar_t character = key == VK_RETURN ? L'\r' : key == VK_SPACE ? L' ' : L'\x1b';
    if (IsWindow(target)) SendMessageW(target, WM_CHAR, character, down);
  }
  if (IsWindow(target)) SendMessageW(target, WM_KEYUP, key, up);
}

void UiTest::retype(const win::Control& control, const std::string& text) {
  select_all(control);
  if (text.empty()) {
    backspace(control);
  } else {
    type(control, text);
  }
}

void UiTest::wait_for_password_check() {
  pump_until([this] { return !form1().pass_check_timer.enabled(); }, 2s);
}

void UiTest::click(const win::Control& control) {
  char class_name[32] = {};
  GetClassNameA(control.hwnd(), class_name, sizeof class_name);
  if (lstrcmpiA(class_name, "Button") == 0) {
    SendMessageW(control.hwnd(), BM_CLICK, 0, 0);
    return;
  }
  SendMessageW(control.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(control.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void UiTest::click_list_item(const win::ListBox& list, int index) {
  SendMessageW(list.hwnd(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  RECT item{};
  SendMessageW(list.hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
  SendMessageW(list.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list.hwnd(), WM_LBUTTONUP, 0, at);
}

void UiTest::choose_day(win::ComboBox& days, int index) {
  // What the combo box does when a person picks an item from its list.
  days.set_item_index(index);
  SendMessageW(GetParent(days.hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(days.hwnd()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(days.hwnd()));
}

}  // namespace ostrand::test_support
