// What other threads and programs can do to the windows: while the
// settings are locked only what changes nothing gets in, sent or posted;
// no window is ended or made from outside, nor the message loop ended; the
// system's own windows of the program survive a close. Messages "from
// outside" come from a thread of the test's own, which the windows cannot
// tell from another program's, or are posted.
#include "ui/win/message_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace ostrand::test_support {
namespace {

using namespace std::chrono_literals;

class MessageGateTest : public UiTest {
 protected:
  // Sent from another thread while this one runs its loop.
  static LRESULT send_from_outside(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    std::atomic<bool> done = false;
    DWORD_PTR result = 0;
    std::thread sender([&] {
      SendMessageTimeoutW(window, message, wparam, lparam, SMTO_BLOCK, 5000, &result);
      done = true;
    });
    pump_until([&] { return done.load(); }, 5s);
    sender.join();
    return static_cast<LRESULT>(result);
  }
  static void post_from_outside(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    PostMessageW(window, message, wparam, lparam);
    pump_for(50ms);
  }
  static HWND combo_list(const win::ComboBox& combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo.hwnd(), &info);
    return info.hwndList;
  }
  std::vector<HWND> every_control() {
    std::vector<HWND> found;
    for (const HWND form : {form1().hwnd(), form2().hwnd()}) {
      EnumChildWindows(
          form,
          [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&found));
    }
    return found;
  }
};

// One change each, with a reading of what it would change.
struct Change {
  const char* what;
  std::function<HWND(TForm2&)> target;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  std::function<LRESULT(TForm2&)> read;
};

std::vector<Change> changes() {
  static const wchar_t k_item[] = L"podmieniona";
  const auto text_length = [](HWND window) { return static_cast<LRESULT>(GetWindowTextLengthW(window)); };
  return {
      // The memo would then take no new report entry.
      {"the report memo's limit", [](TForm2& f) { return f.Raport.hwnd(); }, EM_SETLIMITTEXT, 1, 0,
       [](TForm2& f) { return SendMessageW(f.Raport.hwnd(), EM_GETLIMITTEXT, 0, 0); }},
      {"a selection in the list editor", [](TForm2& f) { return f.keys_list.hwnd(); }, EM_SETSEL, 0, -1,
       [](TForm2& f) { return SendMessageW(f.keys_list.hwnd(), EM_GETSEL, 0, 0); }},
      {"a text", [](TForm2& f) { return f.porn_key.hwnd(); }, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(k_item),
       [=](TForm2& f) { return text_length(f.porn_key.hwnd()); }},
      // The list chooser's items moved under the program.
      {"a list chooser item added", [](TForm2& f) { return f.lists_list.hwnd(); }, LB_INSERTSTRING, 0,
       reinterpret_cast<LPARAM>(k_item),
       [](TForm2& f) { return SendMessageW(f.lists_list.hwnd(), LB_GETCOUNT, 0, 0); }},
      {"a list chooser item removed", [](TForm2& f) { return f.lists_list.hwnd(); }, LB_DELETESTRING, 0, 0,
       [](TForm2& f) { return SendMessageW(f.lists_list.hwnd(), LB_GETCOUNT, 0, 0); }},
      {"a weekday added", [](TForm2& f) { return f.Days.hwnd(); }, CB_INSERTSTRING, 0,
       reinterpret_cast<LPARAM>(k_item),
       [](TForm2& f) { return SendMessageW(f.Days.hwnd(), CB_GETCOUNT, 0, 0); }},
      {"\"Raportuj do pliku\" unticked", [](TForm2& f) { return f.en_report.hwnd(); }, BM_SETCHECK,
       BST_UNCHECKED, 0, [](TForm2& f) { return SendMessageW(f.en_report.hwnd(), BM_GETCHECK, 0, 0); }},
      {"a font", [](TForm2& f) { return f.keys_list.hwnd(); }, WM_SETFONT,
       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0,
       [](TForm2& f) { return SendMessageW(f.keys_list.hwnd(), WM_GETFONT, 0, 0); }},
  };
}

TEST_F(MessageGateTest, ALockedSettingsWindowTakesNoChangeFromOutsideSentOrPosted) {
  start_program(false);
  form2().keys_list.fill_text("przyklad.pl");
  for (const Change& change : changes()) {
    TForm2& f = form2();
    const LRESULT before = change.read(f);
    send_from_outside(change.target(f), change.message, change.wparam, change.lparam);
    EXPECT_EQ(change.read(f), before) << change.what << ", sent";
    post_from_outside(change.target(f), change.message, change.wparam, change.lparam);
    EXPECT_EQ(change.read(f), before) << change.what << ", posted";
  }
  // Each is a change indeed: once the parent has opened the settings, it
  // is taken from outside too.
  form2().open();
  for (const Change& change : changes()) {
    TForm2& f = form2();
    const LRESULT before = change.read(f);
    send_from_outside(change.target(f), change.message, change.wparam, change.lparam);
    pump_for(50ms);
    EXPECT_NE(change.read(f), before) << change.what << ", sent to the opened window";
  }
}

TEST_F(MessageGateTest, ReadsFromOutsideWorkWhileLocked) {
  start_program(false);
  EXPECT_EQ(send_from_outside(form2().lists_list.hwnd(), LB_GETCOUNT), 4);
  wchar_t text[64] = {};
  EXPECT_EQ(send_from_outside(form2().Days.hwnd(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 12);
  EXPECT_EQ(std::wstring(text), L"Poniedziałek");
  EXPECT_EQ(send_from_outside(form2().rep_fname.hwnd(), WM_GETTEXTLENGTH), 10) << "raport.txt";
}

TEST_F(MessageGateTest, APasswordFieldGivesNoTextToOutside) {
  start_program(false);
  form1().pass.fill_text("Tajne");
  char text[16] = {};
  EXPECT_EQ(send_from_outside(form1().pass.hwnd(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)),
            0);
  EXPECT_EQ(std::string(text), "");
  EXPECT_EQ(send_from_outside(form2().porn_key.hwnd(), WM_GETTEXTLENGTH), 0) << "a plain field reads";
}

TEST_F(MessageGateTest, AForgedEndOrCreationLeavesEveryWindowWithItsObjectAndLock) {
  start_program(false);
  const HWND main_window = form1().hwnd();
  const HWND settings = form2().hwnd();
  // A creation record naming the main window's object, as a forged
  // WM_NCCREATE may carry.
  CREATESTRUCTW forged{};
  forged.lpCreateParams = &form1();
  for (const HWND window : every_control()) {
    for (const LPARAM record : {LPARAM{0}, LPARAM{1}, reinterpret_cast<LPARAM>(&forged)}) {
      send_from_outside(window, WM_NCCREATE, 0, record);
      send_from_outside(window, WM_CREATE, 0, record);
    }
    send_from_outside(window, WM_DESTROY);
    send_from_outside(window, WM_NCDESTROY);
    post_from_outside(window, WM_NCDESTROY);
  }
  for (const HWND window : {main_window, settings}) {
    send_from_outside(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&forged));
    send_from_outside(window, WM_NCDESTROY);
    post_from_outside(window, WM_DESTROY);
  }
  EXPECT_EQ(form1().hwnd(), main_window);
  EXPECT_EQ(form2().hwnd(), settings);
  EXPECT_EQ(win::kept_window(settings), &form2());
  for (const HWND window : every_control()) EXPECT_TRUE(IsWindow(window));

  // Still locked: the lock was not taken off any control with its
  // subclass.
  send_from_outside(form2().en_report.hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_TRUE(form2().en_report.checked());
  send_from_outside(form2().Raport.hwnd(), EM_SETLIMITTEXT, 1, 0);
  EXPECT_NE(SendMessageW(form2().Raport.hwnd(), EM_GETLIMITTEXT, 0, 0), 1);
  // And the windows still act for the parent.
  form2().open();
  choose_day(form2().Days, 1);
  retype(form2().h0, "7");
  EXPECT_NEAR(form2().week_schedule()[1].start * 24, 7.0, 1e-6);
}

TEST_F(MessageGateTest, OnlyTheProgramsOwnQuitEndsTheMessageLoop) {
  start_program(false);
  PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
  PostMessageW(form1().hwnd(), WM_QUIT, 0, 0);
  PostMessageW(form2().Days.hwnd(), WM_QUIT, 0, 0);
  PostMessageW(nullptr, WM_USER, 0, 0);  // after them, to know when they are taken
  MSG message{};
  for (;;) {
    ASSERT_NE(GetMessageW(&message, nullptr, 0, 0), 0) << "a WM_QUIT from outside ended the loop";
    if (message.message == WM_USER) break;
  }
  win::quit_message_loop();
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0);
}

TEST_F(MessageGateTest, EveryWindowOfTheThreadSurvivesACloseFromOutside) {
  start_program(false);
  const HWND days_list = combo_list(form2().Days);
  ASSERT_NE(days_list, nullptr);
  std::vector<HWND> top_level;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&top_level));
  ASSERT_NE(std::find(top_level.begin(), top_level.end(), days_list), top_level.end())
      << "the weekday box's list is one of them";
  for (const HWND window : top_level) {
    send_from_outside(window, WM_CLOSE);
    send_from_outside(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    post_from_outside(window, WM_CLOSE);
  }
  for (const HWND window : top_level) EXPECT_TRUE(IsWindow(window));

  // The parent can still choose a day in the box and set its hours.
  form2().open();
  SendMessageW(form2().Days.hwnd(), CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageW(form2().Days.hwnd(), CB_GETDROPPEDSTATE, 0, 0));
  SendMessageW(form2().Days.hwnd(), CB_SHOWDROPDOWN, FALSE, 0);
  choose_day(form2().Days, 3);
  EXPECT_EQ(form2().Days.item_index(), 3);
  retype(form2().h1, "8");
  EXPECT_NEAR(form2().week_schedule()[3].end * 24, 9.0, 1e-3) << "8:59:59.999";
}

}  // namespace
}  // namespace ostrand::test_support
