#include "ui/win/static_controls.h"

#include <algorithm>
#include <string>

#include "ui/win/form.h"

namespace ostrand::win {

Label::Label(Form& form, const ControlArgs& args) : Label(form, args, SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}

Label::Label(Form& form, const ControlArgs& args, DWORD style)
    : Control(form, L"STATIC", style | SS_NOTIFY, 0, args) {
  place(form_.dpi());
}

void Label::caption_changed() { place(form_.dpi()); }

void Label::place(UINT dpi) {
  const std::wstring text = caption();
  HDC dc = GetDC(hwnd());
  const HGDIOBJ old_font = SelectObject(dc, form_.font(font_style()));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old_font);
  ReleaseDC(hwnd(), dc);
  const DesignRect& box = design_rect();
  SetWindowPos(hwnd(), nullptr, scale_for_dpi(box.left, dpi), scale_for_dpi(box.top, dpi),
               std::max<int>(scale_for_dpi(box.width, dpi), extent.cx), scale_for_dpi(box.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::notified(WORD code) {
  if (code == STN_CLICKED) fire(on_click);
}

// Drawn by itself: a static control neither takes the focus by Tab nor
// shows it.
Link::Link(Form& form, const ControlArgs& args) : Label(form, args, SS_OWNERDRAW | WS_TABSTOP) {}

void Link::draw(const DRAWITEMSTRUCT& item) {
  const std::wstring text = caption();
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ old_font = SelectObject(item.hDC, form_.font(font_style()));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, text_colour().value_or(GetSysColor(COLOR_WINDOWTEXT)));
  RECT text_rect = item.rcItem;
  constexpr UINT k_format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &text_rect, k_format);
  if (GetFocus() == hwnd()) {
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &text_rect, k_format | DT_CALCRECT);
    IntersectRect(&text_rect, &text_rect, &item.rcItem);
    DrawFocusRect(item.hDC, &text_rect);
  }
  SelectObject(item.hDC, old_font);
}

GroupBox::GroupBox(Form& form, const ControlArgs& args) : Control(form, L"BUTTON", BS_GROUPBOX, 0, args) {}

Bevel::Bevel(Form& form, const ControlArgs& args) : Control(form, L"STATIC", SS_ETCHEDHORZ, 0, args) {
  place(form_.dpi());
}

void Bevel::place(UINT dpi) {
  constexpr int k_line_thickness = 2;
  const DesignRect& box = design_rect();
  SetWindowPos(hwnd(), nullptr, scale_for_dpi(box.left, dpi),
               scale_for_dpi(box.top + box.height, dpi) - k_line_thickness, scale_for_dpi(box.width, dpi),
               k_line_thickness, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ostrand::win
