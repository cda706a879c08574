// The forms' font: "MS Sans Serif" as designed, at a designed height scaled
// to the window's DPI. That face is a bitmap font which does not scale, so
// above the design DPI its TrueType sibling "Microsoft Sans Serif" is used;
// where neither is installed, the system's default GUI face.
#pragma once

#include <windows.h>

#include "ui/win/control.h"
#include "win/handles.h"

namespace ostrand::win {

FontHandle create_form_font(const FontStyle& style, UINT dpi);

}  // namespace ostrand::win
