// One C++ object per window: a static thunk keeps `this` in the window's
// user data from WM_NCCREATE on and forwards every message to the object's
// handle_message, which each window class overrides with a switch that
// calls named handlers.
#pragma once

#include <windows.h>

namespace ostrand::win {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }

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
