#include "ui/win/layout.h"

namespace ostrand::win {

UINT window_dpi(HWND window) {
  const UINT dpi = window ? GetDpiForWindow(window) : 0;
  return dpi ? dpi : k_design_dpi;
}

void place_child(HWND child, const DesignRect& rect, UINT dpi) {
  SetWindowPos(child, nullptr, scale_for_dpi(rect.left, dpi), scale_for_dpi(rect.top, dpi),
               scale_for_dpi(rect.width, dpi), scale_for_dpi(rect.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT outer_rect_for_client(const DesignRect& client, DWORD style, DWORD ex_style, UINT dpi) {
  RECT rect{0, 0, scale_for_dpi(client.width, dpi), scale_for_dpi(client.height, dpi)};
  AdjustWindowRectExForDpi(&rect, style, FALSE, ex_style, dpi);
  return RECT{client.left, client.top, client.left + rect.right - rect.left,
              client.top + rect.bottom - rect.top};
}

}  // namespace ostrand::win
