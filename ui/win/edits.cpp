#include "ui/win/edits.h"

#include "ui/win/text_lines.h"

namespace ostrand::win {

Edit::Edit(Form& form, const ControlArgs& args, const EditOptions& options)
    : Control(form, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | (options.password_char ? ES_PASSWORD : 0),
              WS_EX_CLIENTEDGE, args) {
  if (options.password_char)
    SendMessageW(hwnd(), EM_SETPASSWORDCHAR, static_cast<WPARAM>(options.password_char), 0);
  if (options.max_length) SendMessageW(hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(options.max_length), 0);
}

void Edit::select_all() { SendMessageW(hwnd(), EM_SETSEL, 0, -1); }

void Edit::notified(WORD code) {
  if (code == EN_CHANGE) fire(on_change);
}

Memo::Memo(Form& form, const ControlArgs& args)
    : Control(form, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE, args) {
  // 0 raises the limit to the largest the control allows, so a report of
  // any length fits.
  SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
}

std::vector<std::string> Memo::lines() const { return split_lines(text()); }

void Memo::set_lines(const std::vector<std::string>& lines) { set_text(join_lines(lines)); }

void Memo::notified(WORD code) {
  if (code == EN_CHANGE) fire(on_change);
}

}  // namespace ostrand::win
