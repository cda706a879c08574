// The main window: which of the password field and the "Ustaw hasło"
// button shows, the unlock by password and by unlock code, the hide timer,
// hiding to the notification area, the icon's menu and the home-page link.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "settings/guess_limit.h"
#include "settings/registry_names.h"
#include "settings/settings_store.h"
#include "tests/ui/ui_test_support.h"
#include "ui/home_page_address.h"
#include "ui/res/resource_ids.h"
#include "ui/time_fields.h"
#include "ui/window_names.h"

namespace ostrand::test_support {
namespace {

using namespace std::chrono_literals;

class MainWindowTest : public UiTest {
 protected:
  // A mouse event on the notification-area icon, as the shell sends it.
  void icon_event(UINT event) {
    SendMessageW(form1().TrayIcon1.hwnd(), win::TrayIcon::k_callback_message, MAKEWPARAM(100, 100),
                 MAKELPARAM(event, form1().TrayIcon1.id()));
  }
  bool settings_shown() { return IsWindowVisible(form2().hwnd()); }
  bool main_shown() { return IsWindowVisible(form1().hwnd()); }
  // first: the control shown in the field's place, first in the tab order.
  void check_link_keys(const win::Control& first) {
    press_key(first, VK_TAB);
    EXPECT_EQ(GetFocus(), form1().Label3.hwnd());
    press_key(form1().Label3, VK_TAB);
    EXPECT_EQ(GetFocus(), first.hwnd()) << "round to the first";
    press_key(form1().Label3, VK_RETURN);
    EXPECT_EQ(opened_addresses_, std::vector<std::string>{home_page_address});
    press_key(first, VK_ESCAPE);
    EXPECT_FALSE(main_shown()) << "Escape hides the main window as its close button does";
    EXPECT_FALSE(settings_shown());
    EXPECT_TRUE(form1().TrayIcon1.visible());
    EXPECT_FALSE(quit_requested()) << "the program runs on";
  }
};

TEST_F(MainWindowTest, WithoutPasswordTheButtonStandsInPlaceOfTheField) {
  start_program(false);
  EXPECT_TRUE(main_shown());
  EXPECT_TRUE(form1().pass_warn.visible());
  EXPECT_FALSE(form1().pass.visible());
  EXPECT_TRUE(exceptions_.empty()) << "no password means nothing is read";
}

TEST_F(MainWindowTest, TheExactPasswordOpensTheSettingsAndEmptiesTheField) {
  set_password("Tajne1");
  start_program(false);
  ASSERT_TRUE(form1().pass.visible());
  EXPECT_FALSE(form1().pass_warn.visible());

  type(form1().pass, "tajne1");
  EXPECT_FALSE(settings_shown()) << "the password is case-sensitive";
  EXPECT_EQ(form1().pass.text(), "tajne1");

  retype(form1().pass, "Tajne1");
  EXPECT_FALSE(settings_shown()) << "checked only once the text stands still";
  wait_for_password_check();
  EXPECT_TRUE(settings_shown());
  EXPECT_EQ(form1().pass.text(), "");
}

TEST_F(MainWindowTest, TheUnlockCodeOpensOnlyInPlainDecimal) {
  set_password("Tajne1");
  start_program(false);
  struct Case {
    const char* typed;
    bool opens;
  } const cases[] = {
      {"42", true},   {"0042", false},  // the code below 1000 written to four digits
      {"042", false}, {" 42", false},  {"+42", false}, {"43", false},
  };
  for (const Case& c : cases) {
    form2().hide();
    retype(form1().pass, c.typed);
    wait_for_password_check();
    EXPECT_EQ(settings_shown(), c.opens) << '"' << c.typed << '"';
    EXPECT_EQ(form1().pass.text(), c.opens ? "" : c.typed) << '"' << c.typed << '"';
  }
}

// The field opens the settings as soon as it holds the password, so a text
// is wrong only once the parent presses Enter: then a label under the field
// says so (no box that would hold the window), and any edit, emptying the
// field or hiding the window takes it away.
TEST_F(MainWindowTest, AWrongPasswordIsToldUnderTheFieldOnEnterAndNeverWhileTyping) {
  set_password("Tajne1");
  start_program(false);
  form2().hide();
  const win::Label& message = form1().wrong_pass;
  const auto shown = [&] { return message.visible() && IsWindowVisible(message.hwnd()); };
  EXPECT_EQ(message.caption(), L"Niepoprawne hasło.");
  EXPECT_EQ(message.text_colour(), RGB(255, 0, 0));
  const auto enter_wrong = [&](const std::string& text) {
    retype(form1().pass, text);
    press_key(form1().pass, VK_RETURN);
    EXPECT_TRUE(shown()) << '"' << text << '"';
  };

  for (const char c : std::string("Tajne")) {
    type(form1().pass, std::string(1, c));
    EXPECT_FALSE(shown()) << "while typing, at \"" << form1().pass.text() << '"';
  }
  press_key(form1().pass, VK_RETURN);
  EXPECT_TRUE(shown()) << "the unfinished password confirmed";
  EXPECT_TRUE(notices_.empty() && questions_.empty() && exceptions_.empty()) << "no box";
  EXPECT_FALSE(settings_shown());
  EXPECT_EQ(form1().pass.text(), "Tajne") << "kept, to be typed over";

  const struct {
    const char* how;
    std::function<void()> act;
  } ways_out[] = {
      {"a character typed", [&] { type(form1().pass, "x"); }},
      {"a character deleted",
       [&] {
         SendMessageW(form1().pass.hwnd(), EM_SETSEL, 3, 3);
         backspace(form1().pass);
       }},
      {"the field emptied", [&] { retype(form1().pass, ""); }},
      {"the window hidden", [&] { press_key(form1().pass, VK_ESCAPE); }},
  };
  for (const auto& way : ways_out) {
    enter_wrong("zle");
    way.act();
    EXPECT_FALSE(message.visible()) << way.how;
    if (!main_shown()) form1().Przywr1Click();
  }

  // Typed over after Enter (the wrong text is selected), the password opens.
  enter_wrong("Tajne2");
  type(form1().pass, "Tajne1");
  wait_for_password_check();
  EXPECT_TRUE(settings_shown());
  EXPECT_FALSE(message.visible());
  form2().hide();

  // Nothing is wrong with an empty field, and the unlock code opens as the
  // password does.
  press_key(form1().pass, VK_RETURN);
  EXPECT_FALSE(message.visible());
  type(form1().pass, std::to_string(k_test_unlock_code));
  press_key(form1().pass, VK_RETURN);
  EXPECT_TRUE(settings_shown());
  EXPECT_FALSE(message.visible());
}

// The wrong checks in a row, as the limit on guessing keeps them.
std::uint32_t wrong_checks() {
  const auto stored = stored_value(registry_names::k_product_key, registry_names::k_guesses);
  if (!stored || stored->bytes.size() < 4) return 0;
  return stored->bytes[0] | (stored->bytes[1] << 8) | (stored->bytes[2] << 16) | (stored->bytes[3] << 24);
}

// Characters posted one by one, as a script types, are checked once the
// field stands still, not once each; and a text typed on from a wrong one
// (a slow typist) is no new wrong check.
TEST_F(MainWindowTest, TheFieldIsCheckedOncePerPauseAndTypingOnIsNoNewWrongCheck) {
  set_password("Tajne1");
  start_program(false);
  for (int i = 0; i < 40; ++i) PostMessageW(form1().pass.hwnd(), WM_CHAR, L'7', 0);
  pump_for(100ms);
  EXPECT_EQ(wrong_checks(), 0u) << "checked while the characters still came";
  wait_for_password_check();
  EXPECT_EQ(form1().pass.text(), std::string(40, '7'));
  EXPECT_EQ(wrong_checks(), 1u);

  retype(form1().pass, "Taj");
  wait_for_password_check();
  EXPECT_EQ(wrong_checks(), 2u);
  type(form1().pass, "ne");
  wait_for_password_check();
  EXPECT_EQ(wrong_checks(), 2u) << "typed on from the last wrong text";
  type(form1().pass, "1");
  wait_for_password_check();
  EXPECT_TRUE(settings_shown());
  EXPECT_EQ(wrong_checks(), 0u) << "the right one ends the waits";
}

// After a few wrong texts in a row each check waits, longer each time;
// the right one still opens once its wait has passed.
TEST_F(MainWindowTest, WrongTextsInARowMakeEachCheckWaitLongerAndTheRightOneStillOpens) {
  set_password("Tajne1");
  std::uint64_t now = 1'000'000'000'000'000ULL;
  set_guess_clock([&now] { return now; });
  start_program(false);
  const auto enter = [&](const std::string& text) {
    retype(form1().pass, text);
    press_key(form1().pass, VK_RETURN);
  };
  const auto told_wrong = [&] { return form1().wrong_pass.visible(); };
  for (std::uint32_t i = 1; i <= k_free_wrong_guesses + 1; ++i) {
    enter("zle" + std::to_string(i * 11));
    EXPECT_TRUE(told_wrong()) << "no wait before wrong text " << i;
  }
  const std::int64_t second = 10'000'000;
  for (const std::int64_t wait : {1, 2, 4}) {
    enter("inne" + std::to_string(wait));
    EXPECT_FALSE(told_wrong()) << "checked before its wait of " << wait << " s";
    now += wait * second - second / 2;
    pump_for(400ms);
    EXPECT_FALSE(told_wrong()) << "checked before its wait of " << wait << " s";
    now += second;
    EXPECT_TRUE(pump_until(told_wrong, 3s)) << "not checked after its wait of " << wait << " s";
  }
  enter("Tajne1");
  pump_for(300ms);
  EXPECT_FALSE(settings_shown()) << "the right one waits too";
  now += 8 * second;
  EXPECT_TRUE(pump_until([&] { return settings_shown(); }, 3s));
}

TEST_F(MainWindowTest, AnEmptyPasswordOpensWhenTheFieldBecomesEmptyAfterAnEdit) {
  set_password("");
  start_program(false);
  ASSERT_TRUE(form1().pass.visible());
  EXPECT_FALSE(settings_shown()) << "nothing has been typed yet";
  type(form1().pass, "a");
  wait_for_password_check();
  EXPECT_FALSE(settings_shown());
  backspace(form1().pass);
  wait_for_password_check();
  EXPECT_TRUE(settings_shown());
}

TEST_F(MainWindowTest, AnUntouchedWindowHidesAfterThreeSecondsAndLeavesTheIcon) {
  start_program(false);
  pump_for(2s);
  EXPECT_TRUE(main_shown()) << "hidden too early";
  EXPECT_TRUE(pump_until([&] { return !main_shown(); }, 4s));
  EXPECT_FALSE(settings_shown());
  EXPECT_FALSE(form1().hide_form_timer.enabled()) << "it fires once";
  EXPECT_TRUE(form1().TrayIcon1.visible());
  EXPECT_TRUE(form1().check_ies_timer.enabled()) << "monitoring goes on";
  EXPECT_FALSE(quit_requested());
}

// "Ustaw hasło" clicked in the first seconds: the start-up hide must not
// take away the windows the parent is using.
TEST_F(MainWindowTest, SettingsOpenedInTheFirstSecondsStayWithTheMainWindow) {
  start_program(false);
  click(form1().pass_warn);
  ASSERT_TRUE(settings_shown());
  pump_for(4s);
  EXPECT_TRUE(settings_shown());
  EXPECT_TRUE(main_shown());
  EXPECT_FALSE(form1().hide_form_timer.enabled());

  // Should the timer still tick while the settings are open, its hide
  // leaves them alone.
  form1().hide_form_timer.set_enabled(true);
  SendMessageW(form1().hwnd(), WM_TIMER, form1().hide_form_timer.id(), 0);
  EXPECT_TRUE(settings_shown());
  EXPECT_TRUE(main_shown());
  EXPECT_FALSE(form1().hide_form_timer.enabled()) << "it fires once";
}

TEST_F(MainWindowTest, TypingIntoTheFieldStopsTheHideTimerForGood) {
  set_password("Tajne1");
  start_program(false);
  type(form1().pass, "x");
  EXPECT_FALSE(form1().hide_form_timer.enabled());
  pump_for(3500ms);
  EXPECT_TRUE(main_shown());
}

TEST_F(MainWindowTest, ClickingIntoTheFieldStopsTheHideTimerForGood) {
  set_password("Tajne1");
  start_program(false);
  click(form1().pass);
  EXPECT_FALSE(form1().hide_form_timer.enabled());
  EXPECT_EQ(form1().pass.text(), "");
  pump_for(3500ms);
  EXPECT_TRUE(main_shown());
}

TEST_F(MainWindowTest, ClosingHidesEverythingAndTheProgramRunsOn) {
  set_password("Tajne1");
  start_program(false);
  type(form1().pass, "Tajne1");
  wait_for_password_check();
  ASSERT_TRUE(settings_shown());
  type(form1().pass, "ab");

  SendMessageW(form1().hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(main_shown());
  EXPECT_FALSE(settings_shown());
  EXPECT_EQ(form1().pass.text(), "");
  EXPECT_TRUE(IsWindow(form1().hwnd()));
  EXPECT_FALSE(quit_requested());
  EXPECT_TRUE(form1().check_ies_timer.enabled());
}

TEST_F(MainWindowTest, RestoringFromTheIconMenuShowsAnEmptyFieldThatStays) {
  set_password("Tajne1");
  start_program(false);
  type(form1().pass, "ab");
  SendMessageW(form1().hwnd(), WM_CLOSE, 0, 0);
  ASSERT_FALSE(main_shown());

  next_menu_choice_ = 0;
  icon_event(WM_RBUTTONDOWN);
  EXPECT_EQ(menus_opened_, 1);
  EXPECT_TRUE(main_shown());
  EXPECT_FALSE(settings_shown()) << "only the main window comes back";
  EXPECT_EQ(form1().pass.text(), "");
}

TEST_F(MainWindowTest, AfterHidingByTheTimerTheRestoredWindowDoesNotHideAgain) {
  start_program(false);
  ASSERT_TRUE(pump_until([&] { return !main_shown(); }, 5s));
  next_menu_choice_ = 0;
  icon_event(WM_LBUTTONDOWN);
  ASSERT_TRUE(main_shown());
  pump_for(3500ms);
  EXPECT_TRUE(main_shown());
}

TEST_F(MainWindowTest, AnyMouseButtonOnTheIconOpensTheMenuAndNoClickRestores) {
  start_program(false);
  SendMessageW(form1().hwnd(), WM_CLOSE, 0, 0);
  int expected_menus = 0;
  for (const UINT button : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
    icon_event(button);
    EXPECT_EQ(menus_opened_, ++expected_menus) << "button message " << button;
    EXPECT_EQ(last_menu_items_, std::vector<std::wstring>{L"Przywróć"});
  }
  for (const UINT other : {WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_CONTEXTMENU, WM_MOUSEMOVE}) {
    icon_event(other);
    EXPECT_EQ(menus_opened_, expected_menus) << "message " << other;
  }
  EXPECT_FALSE(main_shown()) << "dismissing the menu restores nothing";
}

TEST_F(MainWindowTest, TheIconIsAddedAgainWhenTheTaskbarIsRecreated) {
  start_program(false);
  ASSERT_TRUE(form1().TrayIcon1.visible());
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = form1().TrayIcon1.hwnd();
  data.uID = form1().TrayIcon1.id();
  // The notification area forgets the icon, as when Explorer restarts.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &data)) << "the icon should be gone";

  SendMessageW(form1().TrayIcon1.hwnd(), RegisterWindowMessageW(win::TrayIcon::k_taskbar_created_message), 0,
               0);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data)) << "the icon is back";
  EXPECT_TRUE(form1().TrayIcon1.visible());
}

TEST_F(MainWindowTest, AnIconTheShellRefusedAtStartIsAddedByTheNextRefreshWithItsTip) {
  shell_refuses_icons_ = true;  // the notification area is not ready at logon
  start_program(false);
  ASSERT_FALSE(form1().TrayIcon1.visible());
  const auto adds = [&] {
    return std::count_if(icon_requests_.begin(), icon_requests_.end(),
                         [](const IconRequest& request) { return request.message == NIM_ADD; });
  };
  const auto refresh = [&] { SendMessageW(form1().hwnd(), WM_TIMER, form1().Timer1.id(), 0); };
  ASSERT_EQ(adds(), 1);

  refresh();
  EXPECT_EQ(adds(), 2) << "each refresh tries again";
  EXPECT_FALSE(form1().TrayIcon1.visible());

  shell_refuses_icons_ = false;
  refresh();
  EXPECT_EQ(adds(), 3);
  EXPECT_TRUE(form1().TrayIcon1.visible());
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = form1().TrayIcon1.hwnd();
  data.uID = form1().TrayIcon1.id();
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data)) << "the shell knows the icon";

  refresh();
  EXPECT_EQ(adds(), 3) << "once shown, a refresh only sends the picture again";
  for (const IconRequest& request : icon_requests_) {
    if (request.message != NIM_ADD && request.message != NIM_MODIFY) continue;
    EXPECT_EQ(request.data.uFlags & (NIF_TIP | NIF_SHOWTIP), static_cast<UINT>(NIF_TIP | NIF_SHOWTIP))
        << "message " << request.message;
    EXPECT_EQ(std::wstring(request.data.szTip), L"Ostrand: filtr włączony") << "message " << request.message;
  }
}

// On, off, or outside today's hours: the icon and its tip say which, and
// while monitoring is off the schedule label no longer says it is in force.
TEST_F(MainWindowTest, TheTrayIconAndItsTipShowWhetherTheFilterIsOnOffOrOutsideTheHours) {
  start_program();
  const auto icon = [](int resource) { return win::load_icon(resource, GetSystemMetrics(SM_CXSMICON)); };
  const auto last_tip = [&] {
    for (auto request = icon_requests_.rbegin(); request != icon_requests_.rend(); ++request) {
      if (request->message == NIM_ADD || request->message == NIM_MODIFY)
        return std::wstring(request->data.szTip);
    }
    return std::wstring();
  };
  const auto showing = [&](int resource, const wchar_t* tip) {
    return form1().TrayIcon1.icon() == icon(resource) && form1().TrayIcon1.tip() == tip && last_tip() == tip;
  };
  for (DayWindow& day : form2().week_schedule()) day = {0.0, *time_from_parts(23, 59, 59, 999)};
  EXPECT_TRUE(showing(IDI_OSTRAND, L"Ostrand: filtr włączony")) << "from the start";
  ASSERT_TRUE(pump_until([&] { return form2().is_it_time.caption() == L"( Obowiązuje )"; }, 10s));
  EXPECT_TRUE(showing(IDI_OSTRAND, L"Ostrand: filtr włączony"));

  click(form2().enable_check);
  click(form2().accept);
  EXPECT_TRUE(showing(IDI_OSTRAND_OFF, L"Ostrand: filtr wyłączony"));
  pump_for(1500ms);
  EXPECT_EQ(form2().is_it_time.caption(), L"( Nie obowiązuje )");
  EXPECT_TRUE(showing(IDI_OSTRAND_OFF, L"Ostrand: filtr wyłączony")) << "no tick turns it back";

  click(form2().enable_check);
  click(form2().accept);
  EXPECT_EQ(form2().is_it_time.caption(), L"( Obowiązuje )") << "back on, at once as the last tick found";
  for (DayWindow& day : form2().week_schedule()) day = {0.0, 0.0};
  EXPECT_TRUE(pump_until([&] { return showing(IDI_OSTRAND_OUTSIDE, L"Ostrand: poza godzinami"); }, 10s));
  EXPECT_EQ(form2().is_it_time.caption(), L"( Nie obowiązuje )");
}

TEST_F(MainWindowTest, RestoringBringsTheWindowBackWhateverStateItWasLeftIn) {
  HWND other = nullptr;  // a window of another kind, in front
  struct Case {
    const char* state;
    std::function<void(TForm1&)> leave;
  } const cases[] = {
      {"hidden to the tray", [](TForm1& form) { SendMessageW(form.hwnd(), WM_CLOSE, 0, 0); }},
      {"minimised", [](TForm1& form) { ShowWindow(form.hwnd(), SW_MINIMIZE); }},
      {"minimised, then hidden to the tray",
       [](TForm1& form) {
         ShowWindow(form.hwnd(), SW_MINIMIZE);
         SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
       }},
      {"shown behind another window",
       [&other](TForm1&) {
         other = CreateWindowExW(0, L"STATIC", L"inny", WS_POPUP | WS_VISIBLE, 150, 80, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
         SetForegroundWindow(other);
       }},
  };
  start_program(false);
  for (const Case& c : cases) {
    ShowWindow(form1().hwnd(), SW_RESTORE);
    c.leave(form1());
    pump_for(200ms);
    next_menu_choice_ = 0;
    icon_event(WM_RBUTTONDOWN);
    pump_for(200ms);
    EXPECT_TRUE(main_shown()) << c.state;
    EXPECT_FALSE(IsIconic(form1().hwnd())) << c.state;
    EXPECT_EQ(GetForegroundWindow(), form1().hwnd()) << c.state;
  }
  DestroyWindow(other);
}

TEST_F(MainWindowTest, TheHomePageLinkOpensTheHomePageAddress) {
  start_program(false);
  click(form1().Label3);
  ASSERT_EQ(opened_addresses_.size(), 1u);
  EXPECT_EQ(opened_addresses_[0], home_page_address);
  const std::string address = home_page_address;
  EXPECT_EQ(address.rfind("http://", 0), 0u);
  EXPECT_TRUE(address.ends_with("/index.php?sub=komp&supsub=varnel")) << address;
}

TEST_F(MainWindowTest, TabReachesTheHomePageLinkFromTheFieldAndEnterOpensIt) {
  set_password("Tajne1");
  start_program(false);
  check_link_keys(form1().pass);
}

TEST_F(MainWindowTest, TabReachesTheHomePageLinkFromTheButtonAndEnterOnEitherActs) {
  start_program(false);
  check_link_keys(form1().pass_warn);
  press_key(form1().pass_warn, VK_RETURN);
  EXPECT_TRUE(settings_shown()) << "Enter on \"Ustaw hasło\"";
}

TEST_F(MainWindowTest, TheQuitOperationEndsTheLoopAndThenACloseGoesAhead) {
  start_program(false);
  form1().Zamknij1Click();
  EXPECT_TRUE(form1().closing_allowed);
  EXPECT_TRUE(quit_requested());
  SendMessageW(form1().hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(quit_requested()) << "closing the main window now ends the program";
}

TEST_F(MainWindowTest, WhenTheSessionEndsTheReportIsSavedAsOnQuitting) {
  start_program();
  form2().Raport.set_text("wpis\r\n");
  EXPECT_EQ(SendMessageW(form1().hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE)
      << "the session end is never refused";
  EXPECT_EQ(read_file("raport.txt"), "wpis\r\n");
  form2().Raport.set_text("wpis\r\ndrugi\r\n");
  SendMessageW(form1().hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(read_file("raport.txt"), "wpis\r\ndrugi\r\n");

  click(form2().en_report);
  form2().Raport.set_text("nie\r\n");
  SendMessageW(form1().hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  EXPECT_EQ(read_file("raport.txt"), "wpis\r\ndrugi\r\n") << "reporting to a file is off";
  EXPECT_TRUE(notices_.empty()) << "nobody can answer a box while the session ends";
}

TEST_F(MainWindowTest, OtherProgramsFindTheWindowsByTheirClassAndCaption) {
  start_program(false);
  EXPECT_EQ(FindWindowW(window_names::k_form1_class, L"Ostrand"), form1().hwnd());
  EXPECT_EQ(FindWindowW(window_names::k_form2_class, L"Ustawienia"), form2().hwnd());
  EXPECT_EQ(GetWindow(form2().hwnd(), GW_OWNER), form1().hwnd()) << "one taskbar entry, the main window's";
}

TEST_F(MainWindowTest, AFailedPasswordReadIsShownAndOnlyTheUnlockCodeOpens) {
  put_dword(registry_names::k_product_key, registry_names::k_password, 7);
  start_program(false);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_NE(exceptions_[0].find("UserPass"), std::string::npos) << exceptions_[0];
  EXPECT_TRUE(form1().pass.visible()) << "the window is still created, with the field";
  retype(form1().pass, std::to_string(k_test_unlock_code));
  wait_for_password_check();
  EXPECT_TRUE(settings_shown());
}

TEST_F(MainWindowTest, TheMonitoringTimerTicksAndShowsWhetherTheScheduleIsInForce) {
  start_program(false);
  EXPECT_EQ(form1().check_ies_timer.interval(), 1000u);
  // The default window of every day is 00:00:00.000 to 23:59:59.999.
  EXPECT_TRUE(pump_until([&] { return form2().is_it_time.caption() == L"( Obowiązuje )"; }, 3s))
      << "is_it_time shows: " << std::string(form2().is_it_time.text());
}

}  // namespace
}  // namespace ostrand::test_support
