// The forms lay themselves out by their designed pixels at the window's
// DPI: at start-up (96 DPI here) exactly as designed, and again, scaled,
// when the window moves to a monitor of another DPI. Where designed
// controls overlap, the later one is drawn and clicked, never the one
// below.
#include "ui/win/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/control_ids.h"

namespace ostrand::test_support {
namespace {

SIZE client_size(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The control's rectangle in its form's client area.
RECT placed(const win::Control& control) {
  RECT rect{};
  GetWindowRect(control.hwnd(), &rect);
  MapWindowPoints(nullptr, GetParent(control.hwnd()), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

using namespace std::chrono_literals;

class LayoutTest : public UiTest {
 protected:
  // A press and release of the left mouse button at a screen point, as the
  // system delivers a person's click.
  static void click_on_screen(POINT at) {
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
  }
  // Whether the control's own drawing reaches a screen point.
  static bool paints_at(const win::Control& control, POINT at) {
    ScreenToClient(control.hwnd(), &at);
    const HDC dc = GetDC(control.hwnd());
    const bool visible = PtVisible(dc, at.x, at.y);
    ReleaseDC(control.hwnd(), dc);
    return visible;
  }
  static POINT centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  static RECT screen_rect(const win::Control& control) {
    RECT rect{};
    GetWindowRect(control.hwnd(), &rect);
    return rect;
  }
};

TEST(ScaleForDpi, ScalesDesignedPixelsByTheDpiRatio) {
  EXPECT_EQ(win::scale_for_dpi(209, 96), 209);
  EXPECT_EQ(win::scale_for_dpi(209, 120), 261);  // 125 %, rounded
  EXPECT_EQ(win::scale_for_dpi(209, 144), 314);  // 150 %, rounded half up
  EXPECT_EQ(win::scale_for_dpi(209, 192), 418);
  EXPECT_EQ(win::scale_for_dpi(-11, 192), -22);  // font heights too
}

TEST_F(LayoutTest, AtTheDesignDpiTheWindowsAreAsDesigned) {
  start_program();
  ASSERT_EQ(form1().dpi(), 96u) << "the test display runs at 96 DPI";
  const SIZE main_client = client_size(form1().hwnd());
  EXPECT_EQ(main_client.cx, 266);
  EXPECT_EQ(main_client.cy, 129);
  const SIZE settings_client = client_size(form2().hwnd());
  EXPECT_EQ(settings_client.cx, 439);
  EXPECT_EQ(settings_client.cy, 471);

  const RECT pass = placed(form1().pass);
  EXPECT_EQ(pass.left, 48);
  EXPECT_EQ(pass.top, 64);
  EXPECT_EQ(pass.right - pass.left, 209);
  EXPECT_EQ(pass.bottom - pass.top, 21);
  // Inside two group boxes: settings_group at 8,8 and GroupBox1 at 192,136.
  const RECT report = placed(form2().Raport);
  EXPECT_EQ(report.left, 8 + 192 + 8);
  EXPECT_EQ(report.top, 8 + 136 + 16);
  EXPECT_EQ(report.right - report.left, 209);

  RECT window{};
  GetWindowRect(form1().hwnd(), &window);
  EXPECT_EQ(window.left, 201) << "placed as designed";
  EXPECT_EQ(window.top, 118);
}

TEST_F(LayoutTest, MovingToAMonitorOfDoubleDpiDoublesEverything) {
  start_program();
  RECT suggested{201, 118, 201 + 600, 118 + 300};
  SendMessageW(form1().hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form1().dpi(), 192u);
  const RECT pass = placed(form1().pass);
  EXPECT_EQ(pass.left, 96);
  EXPECT_EQ(pass.top, 128);
  EXPECT_EQ(pass.right - pass.left, 418);
  EXPECT_EQ(pass.bottom - pass.top, 42);

  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form1().pass.hwnd(), WM_GETFONT, 0, 0)), sizeof font,
             &font);
  EXPECT_EQ(font.lfHeight, -22) << "the font is made again at the new DPI";
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form1().status.hwnd(), WM_GETFONT, 0, 0)), sizeof font,
             &font);
  EXPECT_EQ(font.lfHeight, -26);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
}

TEST_F(LayoutTest, TheReportCheckBoxNeitherPaintsNorTakesClicksOverTheFileField) {
  start_program();
  form2().open();
  SetForegroundWindow(form2().hwnd());
  pump_for(200ms);
  const RECT box = screen_rect(form2().en_report);
  const RECT field = screen_rect(form2().rep_fname);
  RECT overlap{};
  ASSERT_TRUE(IntersectRect(&overlap, &box, &field)) << "the designed positions overlap";
  const POINT on_field = centre(overlap);
  const POINT on_box_alone{box.left + 6, (box.top + box.bottom) / 2};

  EXPECT_FALSE(paints_at(form2().en_report, on_field));
  EXPECT_TRUE(paints_at(form2().rep_fname, on_field));
  EXPECT_TRUE(paints_at(form2().en_report, on_box_alone));

  const bool ticked = form2().en_report.checked();
  click_on_screen(on_box_alone);
  EXPECT_TRUE(pump_until([&] { return form2().en_report.checked() != ticked; }, 2s))
      << "a click on the box's own part ticks it";
  click_on_screen(on_field);
  pump_for(300ms);
  EXPECT_NE(form2().en_report.checked(), ticked) << "a click on the field changed the box";
}

// The list chooser shows its four lists whole, with no need to scroll, and
// the editor below it starts under it.
TEST_F(LayoutTest, TheListChooserShowsAllFourListsAboveTheEditor) {
  start_program();
  form2().show();
  const HWND chooser = form2().lists_list.hwnd();
  RECT client{};
  GetClientRect(chooser, &client);
  ASSERT_EQ(SendMessageW(chooser, LB_GETCOUNT, 0, 0), 4);
  for (int item = 0; item < 4; ++item) {
    RECT rect{};
    SendMessageW(chooser, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    EXPECT_LE(rect.bottom, client.bottom) << "item " << item << " is cut off";
  }
  EXPECT_EQ(SendMessageW(chooser, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_LE(screen_rect(form2().lists_list).bottom, screen_rect(form2().keys_list).top);
}

// Every child lies inside the window's client area and, in the settings
// window, inside the group holding them all; no two overlap by more than
// the edge pixel designed neighbours share, but the pairs designed so (a
// group box and what it holds, the password field and the button in its
// place, the report check box reaching into the file field); and no
// button's caption is cut.
TEST_F(LayoutTest, NoControlLeavesItsWindowOrOverlapsAnotherAndNoCaptionIsCut) {
  start_program();
  form2().open();
  pump_for(100ms);
  const auto is_group = [](HWND window) {
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    return lstrcmpiA(class_name, "Button") == 0 &&
           (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
  };
  const auto name_of = [](HWND window) {
    const int id = GetDlgCtrlID(window);
    for (const auto& control : control_ids::k_named_controls) {
      if (control.id == id) return std::string(control.name);
    }
    return "control " + std::to_string(id);
  };
  const auto designed_overlap = [&](HWND a, HWND b) {
    const std::pair<const win::Control*, const win::Control*> pairs[] = {
        {&form1().pass, &form1().pass_warn}, {&form2().en_report, &form2().rep_fname}};
    for (const auto& [first, second] : pairs) {
      if ((first->hwnd() == a && second->hwnd() == b) || (first->hwnd() == b && second->hwnd() == a))
        return true;
    }
    return false;
  };
  for (const HWND form : {form1().hwnd(), form2().hwnd()}) {
    RECT client{};
    GetClientRect(form, &client);
    std::vector<std::pair<HWND, RECT>> children;
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT rect{};
      GetWindowRect(child, &rect);
      MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
      children.emplace_back(child, rect);
    }
    ASSERT_GT(children.size(), 5u);
    for (const auto& [child, rect] : children) {
      SCOPED_TRACE(name_of(child));
      RECT inside{};
      IntersectRect(&inside, &rect, &client);
      EXPECT_TRUE(EqualRect(&inside, &rect)) << "outside the client area";
      if (form == form2().hwnd() && child != form2().settings_group.hwnd()) {
        const RECT group = placed(form2().settings_group);
        IntersectRect(&inside, &rect, &group);
        EXPECT_TRUE(EqualRect(&inside, &rect)) << "outside the settings group";
      }
      for (const auto& [other, other_rect] : children) {
        if (other == child || designed_overlap(child, other)) continue;
        RECT common{};
        if (!IntersectRect(&common, &rect, &other_rect)) continue;
        // Designed neighbours share an edge pixel (a check box 17 pixels
        // high every 16, the time fields side by side).
        if (common.right - common.left <= 1 || common.bottom - common.top <= 1) continue;
        const bool held = is_group(other) && EqualRect(&common, &rect);
        const bool holds = is_group(child) && EqualRect(&common, &other_rect);
        EXPECT_TRUE(held || holds) << "overlaps " << name_of(other);
      }
      char class_name[16] = {};
      GetClassNameA(child, class_name, sizeof class_name);
      if (lstrcmpiA(class_name, "Button") == 0 && !is_group(child)) {
        const int length = GetWindowTextLengthW(child);
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(GetWindowTextW(child, caption.data(), length + 1)));
        const HDC dc = GetDC(child);
        const HGDIOBJ old_font =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        SelectObject(dc, old_font);
        ReleaseDC(child, dc);
        const bool check_box = (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
        // A check box's own square and gap come before its caption.
        const int room = rect.right - rect.left - (check_box ? 16 : 4);
        EXPECT_LE(extent.cx, room) << "the caption is cut";
      }
    }
  }
}

// The address test and both new-password fields are labelled on their
// left, on their own row; the wrong-password message sits under the main
// window's field, above the home-page link.
TEST_F(LayoutTest, TheAddressTestAndTheNewPasswordFieldsHaveTheirLabelsBesideThem) {
  start_program();
  form2().open();
  TForm2& f = form2();
  const struct {
    const win::Label& label;
    const win::Edit& field;
    const wchar_t* caption;
  } labelled[] = {
      {f.porn_key_label, f.porn_key, L"Adres:"},
      {f.new_pass_label, f.new_pass, L"Nowe hasło:"},
      {f.new_pass_repeat_label, f.new_pass_repeat, L"Powtórz hasło:"},
  };
  for (const auto& [label, field, caption] : labelled) {
    EXPECT_EQ(label.caption(), caption);
    EXPECT_TRUE(IsWindowVisible(label.hwnd())) << std::string(label.text());
    const RECT label_rect = placed(label);
    const RECT field_rect = placed(field);
    const int middle = (label_rect.top + label_rect.bottom) / 2;
    EXPECT_LE(label_rect.right, field_rect.left) << std::string(label.text());
    EXPECT_GT(middle, field_rect.top) << std::string(label.text());
    EXPECT_LT(middle, field_rect.bottom) << std::string(label.text());
  }
  EXPECT_LT(placed(f.new_pass).bottom, placed(f.new_pass_repeat).top + 4)
      << "the second entry under the first";
  EXPECT_EQ(placed(f.new_pass).left, placed(f.new_pass_repeat).left);

  const RECT message = placed(form1().wrong_pass);
  EXPECT_GE(message.top, placed(form1().pass).bottom);
  EXPECT_LE(message.bottom, placed(form1().Label3).top);
  EXPECT_EQ(message.left, placed(form1().pass).left);
}

TEST_F(LayoutTest, EveryControlPaintsItsOwnBoxAboveTheGroupBoxesHoldingIt) {
  start_program();
  form2().open();
  pump_for(100ms);
  TForm2& f = form2();
  const struct {
    const char* name;
    const win::Control& control;
  } controls[] = {
      {"enable_check", f.enable_check},
      {"logon_start", f.logon_start},
      {"en_report", f.en_report},
      {"rep_fname", f.rep_fname},
      {"rfile_sel", f.rfile_sel},
      {"Days", f.Days},
      {"h0", f.h0},
      {"m1", f.m1},
      {"refresh", f.refresh},
      {"lists_list", f.lists_list},
      {"keys_list", f.keys_list},
      {"GroupBox1", f.GroupBox1},
      {"Raport", f.Raport},
      {"porn_key", f.porn_key},
      {"new_pass", f.new_pass},
      {"new_pass_repeat", f.new_pass_repeat},
      {"show_unlock_code", f.show_unlock_code},
      {"close_iemon", f.close_iemon},
  };
  for (const auto& [name, control] : controls) {
    const RECT rect = screen_rect(control);
    // The left end of each: the right end of the check box is the field's.
    EXPECT_TRUE(paints_at(control, {rect.left + 4, (rect.top + rect.bottom) / 2})) << name;
  }
}

}  // namespace
}  // namespace ostrand::test_support
