// A child control of a form: its designed place, font and colour, its text
// (8-bit data through the A functions, fixed captions through the wide
// ones) and the events the forms use. The form reflects WM_COMMAND and the
// colour messages to the control; key presses, Tab and mouse clicks inside
// the control come through a subclass of the control's own window.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/win/layout.h"
#include "ui/win/message_gate.h"

namespace ostrand::win {

class Form;

struct FontStyle {
  int height = -11;  // designed font height; negative means character height
  bool bold = false;
  bool underline = false;
  friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

// How a control is designed: its box and text, read as
// ControlArgs({8, 8, 244, 16}, L"Text").in(group).bold().id(101).
struct ControlArgs {
  explicit ControlArgs(DesignRect designed_rect, const wchar_t* designed_caption = L"")
      : rect(designed_rect), caption(designed_caption) {}
  // Positions are relative to this group box.
  ControlArgs& in(const class Control& group) { return parent = &group, *this; }
  ControlArgs& font_height(int height) { return font.height = height, *this; }
  ControlArgs& bold() { return font.bold = true, *this; }
  ControlArgs& underlined() { return font.underline = true, *this; }
  ControlArgs& coloured(COLORREF colour) { return text_colour = colour, *this; }
  ControlArgs& hidden() { return visible = false, *this; }
  ControlArgs& disabled() { return enabled = false, *this; }
  // The child's identity (GWLP_ID), by which tools outside find it.
  ControlArgs& id(int id) { return control_id = id, *this; }

  DesignRect rect;
  const wchar_t* caption;
  const class Control* parent = nullptr;
  FontStyle font;
  std::optional<COLORREF> text_colour;  // none: the system's colour
  bool visible = true;
  bool enabled = true;
  int control_id = 0;  // none
};

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND hwnd() const { return hwnd_; }
  const DesignRect& design_rect() const { return rect_; }

  // The data text, 8-bit in the user's code page.
  std::string text() const;
  // Sets the data text. The same text as now changes nothing and fires no
  // change event; a different text fires on_change once, as typing does.
  void set_text(std::string_view text);
  // Sets the data text and fires no change event: for a handler that fills
  // a field from the program's data, which is no edit to act on.
  void fill_text(std::string_view text);
  // Fixed texts of the program, wide.
  void set_caption(const wchar_t* caption);
  std::wstring caption() const;

  bool visible() const;
  void set_visible(bool visible);
  bool enabled() const;
  void set_enabled(bool enabled);
  void set_text_colour(std::optional<COLORREF> colour);
  std::optional<COLORREF> text_colour() const { return text_colour_; }
  const FontStyle& font_style() const { return font_; }
  void focus() { SetFocus(hwnd_); }

  std::function<void()> on_change;
  std::function<void()> on_click;
  // Sees each typed character first; setting it to 0 swallows it.
  std::function<void(wchar_t& key)> on_key_press;

 protected:
  Control(Form& form, const wchar_t* class_name, DWORD style, DWORD ex_style, const ControlArgs& args);

  // A WM_COMMAND notification from this control.
  virtual void notified(WORD code);
  // Places the control at dpi; kinds whose window is not their designed
  // box (a drop-down list, a bevel's line) override it.
  virtual void place(UINT dpi);
  virtual void draw(const DRAWITEMSTRUCT&) {}
  virtual void caption_changed() {}
  // Whether a left-button click inside fires on_click (edits).
  virtual bool clicks_on_mouse_up() const { return false; }
  // Whether Enter, while the control has the focus, fires on_click
  // (push buttons and links).
  virtual bool clicks_on_enter() const { return false; }
  // Whether the control needs Escape itself just now (an open drop-down
  // list closes on it) instead of the form.
  virtual bool wants_escape() const { return false; }
  virtual void focus_changed() {}
  // Another window of this control that takes keys (a combo box's edit).
  void also_handle_keys_of(HWND window);
  void fire(const std::function<void()>& handler);
  // Whether a visible sibling above this control covers the point.
  bool covered_at(POINT screen_point) const;
  // SendMessageW as a change the program makes itself.
  LRESULT program_send(UINT message, WPARAM wparam, LPARAM lparam) const;

  Form& form_;

 private:
  friend class Form;
  static LRESULT CALLBACK subclass_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                             UINT_PTR id, DWORD_PTR self);
  // Replaces the text, holding back the control's own change
  // notifications; true when it changed.
  bool replace_text(std::string_view text);

  HWND hwnd_ = nullptr;
  DesignRect rect_;  // in the form's client area
  FontStyle font_;
  std::optional<COLORREF> text_colour_;
  bool setting_text_ = false;
};

}  // namespace ostrand::win
