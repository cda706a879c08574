#include "ui/win/window.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "ui/win/event_guard.h"

namespace ostrand::win {

namespace {

// The object whose window CreateWindowEx is making on this thread: the
// one WM_NCCREATE binds. Its lParam is not read, since any program can
// send one.
thread_local Window* t_being_created = nullptr;

void register_class_once(const wchar_t* class_name, int icon_resource, WNDPROC procedure) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, class_name, &existing)) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = class_name;
  window_class.hIcon = load_icon(icon_resource, GetSystemMetrics(SM_CXICON));
  window_class.hIconSm = load_icon(icon_resource, GetSystemMetrics(SM_CXSMICON));
  if (!RegisterClassExW(&window_class)) {
    throw std::runtime_error("RegisterClassEx failed: " + std::to_string(GetLastError()));
  }
}

}  // namespace

HICON load_icon(int resource, int size) {
  // Shared icons are owned by the system, so nobody has to destroy them.
  auto icon = resource == 0
                  ? nullptr
                  : static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                                  IMAGE_ICON, size, size, LR_SHARED));
  if (!icon)
    icon = static_cast<HICON>(
        LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION), IMAGE_ICON, 0, 0, LR_SHARED));
  return icon;
}

Window::~Window() { destroy_window(); }

void Window::destroy_window() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void Window::create_window(const CreateArgs& args) {
  guard_this_thread();
  register_class_once(args.class_name, args.icon_resource, &Window::thunk);
  t_being_created = this;
  const HWND hwnd =
      CreateWindowExW(args.ex_style, args.class_name, args.title, args.style, args.rect.left, args.rect.top,
                      args.rect.right - args.rect.left, args.rect.bottom - args.rect.top, args.parent,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  t_being_created = nullptr;
  if (!hwnd) throw std::runtime_error("CreateWindowEx failed: " + std::to_string(GetLastError()));
}

FromOutside Window::from_outside(HWND, UINT) const { return FromOutside::refused; }

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Any program may send a close message (taskkill does, to every
  // top-level window): the system's answer would destroy the window under
  // its object. A window of the program goes only with its object.
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::thunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* self = kept_window(hwnd);
  if (!self && message == WM_NCCREATE && t_being_created && !t_being_created->hwnd_) {
    self = std::exchange(t_being_created, nullptr);
    self->hwnd_ = hwnd;
    keep_window(hwnd, self);
  }
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);

  // A handler that failed has been reported; 0 keeps the system from acting
  // on a half-handled message (a WM_CLOSE, say).
  LRESULT result = 0;
  run_guarded([&] { result = self->handle_message(message, wparam, lparam); });
  // The gate lets only the real end of the window come this far.
  if (message == WM_NCDESTROY) {
    forget_window(hwnd);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace ostrand::win
