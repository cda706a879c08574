// The controls that only show something: labels (clickable, with their
// own colour and font style), links, group boxes and bevels drawn as a
// bottom line.
#pragma once

#include "ui/win/control.h"

namespace ostrand::win {

// A label grows to the width of its caption, so that no font shows it cut.
class Label : public Control {
 public:
  Label(Form& form, const ControlArgs& args);

 protected:
  Label(Form& form, const ControlArgs& args, DWORD style);
  void notified(WORD code) override;
  void place(UINT dpi) override;
  void caption_changed() override;
};

// A label that opens something: also a tab stop that shows when it has the
// focus, and Enter opens it as a click does.
class Link : public Label {
 public:
  Link(Form& form, const ControlArgs& args);

 protected:
  void draw(const DRAWITEMSTRUCT& item) override;
  bool clicks_on_enter() const override { return true; }
  void focus_changed() override { InvalidateRect(hwnd(), nullptr, TRUE); }
};

class GroupBox : public Control {
 public:
  GroupBox(Form& form, const ControlArgs& args);
};

// A separator: an etched line along the bottom of its designed box.
class Bevel : public Control {
 public:
  Bevel(Form& form, const ControlArgs& args);

 protected:
  void place(UINT dpi) override;
};

}  // namespace ostrand::win
