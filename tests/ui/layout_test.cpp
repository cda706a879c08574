// The forms lay themselves out by their designed pixels at the window's
// DPI: at start-up (96 DPI here) exactly as designed, and again, scaled,
// when the window moves to a monitor of another DPI.
#include "ui/win/layout.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_test_support.h"

namespace ostrand::testing {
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

class LayoutTest : public UiTest {};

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
  EXPECT_EQ(main_client.cy, 113);
  const SIZE settings_client = client_size(form2().hwnd());
  EXPECT_EQ(settings_client.cx, 439);
  EXPECT_EQ(settings_client.cy, 447);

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

}  // namespace
}  // namespace ostrand::testing
