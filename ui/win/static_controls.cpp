#include "ui/win/static_controls.h"

#include <algorithm>
#include <string>

#include "ui/win/form.h"

namespace ostrand::win {

Label::Label(Form& form, const ControlArgs& args)
    : Control(form, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOTIFY | SS_NOPREFIX, 0, args) {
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
