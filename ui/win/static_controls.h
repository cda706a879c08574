// The controls that only show something: labels (clickable, with their
// own colour and font style), group boxes and bevels drawn as a bottom line.
#pragma once

#include "ui/win/control.h"

namespace ostrand::win {

// A label grows to the width of its caption, so that no font shows it cut.
class Label : public Control {
 public:
  Label(Form& form, const ControlArgs& args);

 protected:
  void notified(WORD code) override;
  void place(UINT dpi) override;
  void caption_changed() override;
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
