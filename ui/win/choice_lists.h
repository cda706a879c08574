// Controls that offer a list of items: the drop-down combo box with an
// editable text part, and the list box.
#pragma once

#include <initializer_list>

#include "ui/win/control.h"

namespace ostrand::win {

class ComboBox : public Control {
 public:
  ComboBox(Form& form, const ControlArgs& args, std::initializer_list<const wchar_t*> items);

  // -1 when no item is selected.
  int item_index() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }
  // Selects without a change event, as a program-set index does.
  void set_item_index(int index) { program_send(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

 protected:
  void notified(WORD code) override;
  void place(UINT dpi) override;
  bool wants_escape() const override { return SendMessageW(hwnd(), CB_GETDROPPEDSTATE, 0, 0); }

 private:
  int item_count_ = 0;
};

class ListBox : public Control {
 public:
  ListBox(Form& form, const ControlArgs& args, std::initializer_list<const wchar_t*> items, int item_height);

  int item_index() const { return static_cast<int>(SendMessageW(hwnd(), LB_GETCURSEL, 0, 0)); }
  void set_item_index(int index) { program_send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

 protected:
  void notified(WORD code) override;
  void place(UINT dpi) override;

 private:
  int item_height_;
};

}  // namespace ostrand::win
