#include "ui/win/form.h"

#include <algorithm>

#include "ui/win/font.h"
#include "ui/win/timer.h"

namespace ostrand::win {

namespace {

// A fixed dialog frame: title bar, system menu and close button, no
// minimize or maximize button, no sizing border.
constexpr DWORD k_form_style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD k_form_ex_style = WS_EX_DLGMODALFRAME;

}  // namespace

Form::Form(const FormArgs& args) {
  const UINT system_dpi = GetDpiForSystem();
  // An unowned form carries the program's taskbar entry.
  const DWORD ex_style = k_form_ex_style | (args.owner ? 0 : WS_EX_APPWINDOW);
  create_window({args.class_name, args.caption, k_form_style, ex_style,
                 outer_rect_for_client(args.client, k_form_style, ex_style, system_dpi), args.owner,
                 args.icon_resource});
  dpi_ = 0;
  apply_dpi(window_dpi(hwnd()));
  const RECT outer = outer_rect_for_client(args.client, k_form_style, ex_style, dpi_);
  SetWindowPos(hwnd(), nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Form::~Form() = default;

HFONT Form::font(const FontStyle& style) {
  auto found = fonts_.find(style);
  if (found == fonts_.end()) found = fonts_.emplace(style, create_form_font(style, dpi_)).first;
  return found->second.get();
}

Control* Form::find_control(HWND window) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [window](const Control* control) { return control->hwnd() == window; });
  return found == controls_.end() ? nullptr : *found;
}

void Form::move_focus(const Control& from, bool backwards) {
  const auto count = static_cast<int>(tab_order_.size());
  const auto at = std::find(tab_order_.begin(), tab_order_.end(), &from);
  if (at == tab_order_.end() || count == 0) return;
  const int start = static_cast<int>(at - tab_order_.begin());
  for (int step = 1; step <= count; ++step) {
    const int next = ((start + (backwards ? -step : step)) % count + count) % count;
    Control* candidate = tab_order_[static_cast<std::size_t>(next)];
    if (candidate->visible() && candidate->enabled()) {
      candidate->focus();
      return;
    }
  }
}

void Form::apply_dpi(UINT dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  fonts_.clear();
  for (Control* control : controls_) {
    control->place(dpi_);
    SendMessageW(control->hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font(control->font_style())), TRUE);
  }
}

FromOutside Form::from_outside(HWND target, UINT message) const {
  if (accepts_input()) return FromOutside::taken;
  return target == hwnd() && message == WM_CLOSE ? FromOutside::answered_first : FromOutside::refused;
}

LRESULT Form::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (Control* control = find_control(reinterpret_cast<HWND>(lparam))) {
        // Also a command posted in a control's name from outside.
        if (!accepts_input()) return 0;
        control->notified(HIWORD(wparam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const Control* control = find_control(reinterpret_cast<HWND>(lparam));
      if (!control || !control->text_colour()) break;
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, *control->text_colour());
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (Control* control = find_control(item.hwndItem)) {
        control->draw(item);
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      for (Timer* timer : timers_) {
        if (timer->id() == wparam) {
          timer->tick();
          return 0;
        }
      }
      break;
    case WM_DPICHANGED: {
      apply_dpi(HIWORD(wparam));
      const auto& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS: {
      // Back to the control that had the focus when the form was left, or
      // to the first one in the tab order.
      Control* target = find_control(last_focus_);
      if (!target || !target->visible() || !target->enabled()) {
        const auto first = std::find_if(tab_order_.begin(), tab_order_.end(),
                                        [](Control* c) { return c->visible() && c->enabled(); });
        target = first == tab_order_.end() ? nullptr : *first;
      }
      if (target) target->focus();
      return 0;
    }
    case WM_CLOSE:
      close_requested();
      return 0;
  }
  return Window::handle_message(message, wparam, lparam);
}

}  // namespace ostrand::win
