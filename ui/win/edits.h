// Text entry controls: the one-line edit (password character, maximum
// length, disabled) and the multi-line memo (vertical scroll bar, wrapped
// lines, no practical length limit, read and written by lines).
#pragma once

#include <string>
#include <vector>

#include "ui/win/control.h"

namespace ostrand::win {

struct EditOptions {
  char password_char;  // 0: the text is shown
  int max_length;      // 0: no limit; limits typing only, as designed
};
inline constexpr EditOptions k_plain_edit{0, 0};
inline constexpr EditOptions password_edit(char password_char) { return {password_char, 0}; }
inline constexpr EditOptions limited_edit(int max_length) { return {0, max_length}; }

class Edit : public Control {
 public:
  Edit(Form& form, const ControlArgs& args, const EditOptions& options = k_plain_edit);
  // Selects the whole text, so that typing replaces it.
  void select_all();

 protected:
  void notified(WORD code) override;
  bool clicks_on_mouse_up() const override { return true; }
};

class Memo : public Control {
 public:
  Memo(Form& form, const ControlArgs& args);

  // One text per line, without line breaks; a line ends only at a line
  // break, never where the display wraps it.
  std::vector<std::string> lines() const;
  // Replaces the whole text, one line per element, each ended by CR LF.
  void set_lines(const std::vector<std::string>& lines);

 protected:
  void notified(WORD code) override;
};

}  // namespace ostrand::win
