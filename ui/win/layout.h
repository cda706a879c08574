// Places windows by their designed pixel positions and sizes, scaled by
// the DPI of the monitor the window is on, so that the forms keep their
// proportions and stay whole at any display scaling.
#pragma once

#include <windows.h>

namespace ostrand::win {

// The DPI the forms were designed at.
inline constexpr UINT k_design_dpi = 96;

// A position and size in designed pixels; left and top are relative to
// the control's parent in the design.
struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline int scale_for_dpi(int designed, UINT dpi) {
  return MulDiv(designed, static_cast<int>(dpi), k_design_dpi);
}

// The DPI a window is shown at (the design DPI when it cannot be told).
UINT window_dpi(HWND window);

// Moves and sizes a child window to rect (already in its parent's client
// coordinates, in designed pixels) at dpi.
void place_child(HWND child, const DesignRect& rect, UINT dpi);

// The outer window rectangle that gives a top-level window of the given
// styles a client area of the designed size at dpi. left and top are the
// window's screen position, in screen pixels as designed (not scaled).
RECT outer_rect_for_client(const DesignRect& client, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace ostrand::win
