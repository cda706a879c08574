#include "ui/win/font.h"

#include <cwchar>

namespace ostrand::win {

namespace {

constexpr const wchar_t* k_designed_face = L"MS Sans Serif";
constexpr const wchar_t* k_scalable_face = L"Microsoft Sans Serif";

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool face_installed(const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &query, note_found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

void default_gui_face(wchar_t (&face)[LF_FACESIZE]) {
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  wcsncpy(face, stock.lfFaceName, LF_FACESIZE - 1);
}

}  // namespace

FontHandle create_form_font(const FontStyle& style, UINT dpi) {
  static const bool designed_face_installed = face_installed(k_designed_face);
  static const bool scalable_face_installed = face_installed(k_scalable_face);
  LOGFONTW font{};
  font.lfHeight = scale_for_dpi(style.height, dpi);
  font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = style.underline;
  // DEFAULT_CHARSET lets the font mapper pick the face's Central European
  // glyphs for the Polish captions.
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  if (designed_face_installed && (dpi == k_design_dpi || !scalable_face_installed)) {
    wcsncpy(font.lfFaceName, k_designed_face, LF_FACESIZE - 1);
  } else if (scalable_face_installed) {
    wcsncpy(font.lfFaceName, k_scalable_face, LF_FACESIZE - 1);
  } else {
    default_gui_face(font.lfFaceName);
  }
  return FontHandle(CreateFontIndirectW(&font));
}

}  // namespace ostrand::win
