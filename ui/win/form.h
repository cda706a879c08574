// A top-level form as the program's windows are designed: a fixed dialog
// frame with a system menu and close button, the button-face colour, the
// designed font, children laid out by designed pixels at the window's DPI,
// the dialog keys (Tab and Shift+Tab through a set order, Enter on a
// focused button or link, Escape where the form closes on it), and timers
// owned by the form.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "ui/win/control.h"
#include "ui/win/layout.h"
#include "ui/win/window.h"
#include "win/handles.h"

namespace ostrand::win {

class Timer;

class Form : public Window {
 public:
  struct FormArgs {
    const wchar_t* class_name;  // the window class, named after the form's class
    const wchar_t* caption = L"";
    DesignRect client;  // left, top: the window's screen position
    HWND owner = nullptr;
    int icon_resource = 0;  // the icon of the form's class (see Window)
  };
  explicit Form(const FormArgs& args);
  ~Form() override;

  void show() { ShowWindow(hwnd(), SW_SHOW); }
  void hide() { ShowWindow(hwnd(), SW_HIDE); }
  bool visible() const { return IsWindowVisible(hwnd()); }
  UINT dpi() const { return dpi_; }

  // The form's font in the given style at the current DPI.
  HFONT font(const FontStyle& style);
  // The controls Tab and Shift+Tab move through, in order.
  void set_tab_order(std::vector<Control*> order) { tab_order_ = std::move(order); }

  // Unlocked, everything from outside; locked, a close (which hides it).
  FromOutside from_outside(HWND target, UINT message) const override;
  bool takes_input() const override { return accepts_input(); }

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  // The close button or Alt+F4; the default hides the form.
  virtual void close_requested() { hide(); }
  // Whether Escape in any of its controls closes the form as its close
  // button does.
  virtual bool escape_closes() const { return false; }
  // Whether the form's controls act just now. While they do not, no
  // control fires an event or takes a key or a click, and nothing from
  // other threads and programs but what changes nothing reaches the form
  // or its controls (message_gate.h).
  bool accepts_input() const { return !locked_; }
  void set_locked(bool locked) { locked_ = locked; }

 private:
  friend class Control;
  friend class Timer;

  Control* find_control(HWND window) const;
  void move_focus(const Control& from, bool backwards);
  void apply_dpi(UINT dpi);

  UINT dpi_ = k_design_dpi;
  std::vector<Control*> controls_;
  std::vector<Control*> tab_order_;
  std::vector<Timer*> timers_;
  std::map<FontStyle, FontHandle> fonts_;
  HWND last_focus_ = nullptr;
  bool locked_ = false;
};

}  // namespace ostrand::win
