#include "ui/win/control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "ui/win/event_guard.h"
#include "ui/win/form.h"

namespace ostrand::win {

namespace {

constexpr UINT_PTR k_subclass_id = 1;

// What a person does to a control: keys and mouse buttons. Coming from
// the queue, the gate has judged them already; this holds for the
// program's own as well, which a locked form takes none of.
bool is_input(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_LBUTTONDOWN && message <= WM_MOUSELAST && message != WM_MOUSEMOVE);
}

DesignRect in_form(const DesignRect& rect, const Control* parent) {
  DesignRect placed = rect;
  if (parent) {
    placed.left += parent->design_rect().left;
    placed.top += parent->design_rect().top;
  }
  return placed;
}

}  // namespace

LRESULT Control::program_send(UINT message, WPARAM wparam, LPARAM lparam) const {
  const ProgramChange change;
  return SendMessageW(hwnd_, message, wparam, lparam);
}

Control::Control(Form& form, const wchar_t* class_name, DWORD style, DWORD ex_style, const ControlArgs& args)
    : form_(form), rect_(in_form(args.rect, args.parent)), font_(args.font), text_colour_(args.text_colour) {
  // Designed controls may overlap ("Raportuj do pliku" reaches 17 px into
  // the report file field): each is clipped by the siblings above it, and
  // a later one lies above an earlier one, as the designer stacks them (a
  // group box first, then what it holds).
  style |= WS_CHILD | WS_CLIPSIBLINGS | (args.visible ? WS_VISIBLE : 0) | (args.enabled ? 0 : WS_DISABLED);
  // A child window takes its id through the menu argument.
  hwnd_ = CreateWindowExW(ex_style, class_name, args.caption, style, 0, 0, 0, 0, form.hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.control_id)),
                          GetModuleHandleW(nullptr), nullptr);
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowSubclass(hwnd_, &Control::subclass_procedure, k_subclass_id, reinterpret_cast<DWORD_PTR>(this));
  gate_first(hwnd_);
  form_.controls_.push_back(this);
  place(form_.dpi());
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.font(font_)), FALSE);
}

Control::~Control() {
  std::erase(form_.controls_, this);
  std::erase(form_.tab_order_, this);
  if (IsWindow(hwnd_)) {
    RemoveWindowSubclass(hwnd_, &Control::subclass_procedure, k_subclass_id);
    DestroyWindow(hwnd_);
  }
}

std::string Control::text() const {
  const int length = GetWindowTextLengthA(hwnd_);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(hwnd_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

bool Control::replace_text(std::string_view text) {
  if (this->text() == text) return false;
  setting_text_ = true;
  const ProgramChange change;
  SetWindowTextA(hwnd_, std::string(text).c_str());
  setting_text_ = false;
  return true;
}

void Control::set_text(std::string_view text) {
  // The control's own change notifications are held back so that the
  // event fires exactly once, whatever the control sends.
  if (replace_text(text) && on_change) on_change();
}

void Control::fill_text(std::string_view text) { replace_text(text); }

void Control::set_caption(const wchar_t* caption) {
  {
    const ProgramChange change;
    SetWindowTextW(hwnd_, caption);
  }
  caption_changed();
}

std::wstring Control::caption() const {
  const int length = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max(GetWindowTextW(hwnd_, text.data(), length + 1), 0)));
  return text;
}

bool Control::visible() const { return GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE; }

void Control::set_visible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

bool Control::enabled() const { return IsWindowEnabled(hwnd_); }

void Control::set_enabled(bool enabled) { EnableWindow(hwnd_, enabled); }

void Control::set_text_colour(std::optional<COLORREF> colour) {
  text_colour_ = colour;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::notified(WORD) {}

void Control::place(UINT dpi) { place_child(hwnd_, rect_, dpi); }

void Control::also_handle_keys_of(HWND window) {
  SetWindowSubclass(window, &Control::subclass_procedure, k_subclass_id, reinterpret_cast<DWORD_PTR>(this));
  gate_first(window);
}

void Control::fire(const std::function<void()>& handler) {
  if (handler && !setting_text_) handler();
}

bool Control::covered_at(POINT screen_point) const {
  for (HWND above = GetWindow(hwnd_, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    RECT rect{};
    if (IsWindowVisible(above) && GetWindowRect(above, &rect) && PtInRect(&rect, screen_point)) return true;
  }
  return false;
}

LRESULT CALLBACK Control::subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                             UINT_PTR, DWORD_PTR self_data) {
  auto* self = reinterpret_cast<Control*>(self_data);
  if (!self->form_.accepts_input() && is_input(message)) return 0;
  switch (message) {
    case WM_NCHITTEST:
      // Where a sibling lies above, the click is that sibling's, even when
      // it takes none (the disabled report file field): the system would
      // hand it on to this control below, and a click on the field would
      // tick or untick the box under it.
      if (window == self->hwnd_ && self->covered_at({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}))
        return HTTRANSPARENT;
      break;
    case WM_KEYDOWN:
      if (wparam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        self->form_.move_focus(*self, GetKeyState(VK_SHIFT) < 0);
        return 0;
      }
      if (wparam == VK_RETURN && self->clicks_on_enter()) {
        run_guarded([&] { self->fire(self->on_click); });
        return 0;
      }
      if (wparam == VK_ESCAPE && !self->wants_escape() && self->form_.escape_closes()) {
        // As the close button does.
        SendMessageW(self->form_.hwnd(), WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR: {
      if (wparam == L'\t') return 0;  // Tab moves the focus instead
      // The key-down has acted on these already.
      if (wparam == L'\r' && self->clicks_on_enter()) return 0;
      if (wparam == 0x1B && self->form_.escape_closes()) return 0;
      if (!self->on_key_press) break;
      auto key = static_cast<wchar_t>(wparam);
      bool failed = true;
      run_guarded([&] {
        self->on_key_press(key);
        failed = false;
      });
      if (failed || key == 0) return 0;
      wparam = key;
      break;
    }
    case WM_SETFOCUS:
      self->form_.last_focus_ = self->hwnd_;
      self->focus_changed();
      break;
    case WM_KILLFOCUS:
      self->focus_changed();
      break;
    case WM_LBUTTONUP: {
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      if (self->clicks_on_mouse_up()) run_guarded([&] { self->fire(self->on_click); });
      return result;
    }
    case WM_NCDESTROY:
      // Only the real end comes through the gate.
      RemoveWindowSubclass(window, &Control::subclass_procedure, k_subclass_id);
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace ostrand::win
