// One C++ object per window: a static thunk binds the window to the object
// that is creating it when WM_NCCREATE comes and forwards every message to
// the object's handle_message, which each window class overrides with a
// switch that calls named handlers. What reaches a window from other
// threads and programs passes the gate first (message_gate.h).
#pragma once

#include <windows.h>

#include "ui/win/message_gate.h"

namespace ostrand::win {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }

  // What the window, and the windows it holds (its controls, what the
  // system makes for them), take from other threads and programs besides
  // what changes nothing; target is the one the message is for. The
  // default: nothing.
  virtual FromOutside from_outside(HWND target, UINT message) const;
  // Whether the keys and clicks of a person reach it and the windows it
  // holds.
  virtual bool takes_input() const { return true; }

 protected:
  struct CreateArgs {
    const wchar_t* class_name = nullptr;
    const wchar_t* title = L"";
    DWORD style = 0;
    DWORD ex_style = 0;
    RECT rect{};  // outer position and size
    HWND parent = nullptr;
    int icon_resource = 0;  // the class's icon; 0: the system's application icon
  };
  // Registers the class on first use and creates the window; throws
  // std::runtime_error naming the failed call.
  void create_window(const CreateArgs& args);

  // Destroys the window now, while the derived object is whole; derived
  // destructors call it so that no message reaches a half-destroyed object.
  void destroy_window();

  // Called for every message after creation; the default is the system's,
  // except that a close message is refused.
  virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  static LRESULT CALLBACK thunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;
};

// The icon resource of the running module at the given size (the system's
// default application icon when the resource is absent).
HICON load_icon(int resource, int size);

}  // namespace ostrand::win
