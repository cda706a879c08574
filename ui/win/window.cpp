#include "ui/win/window.h"

#include <stdexcept>
#include <string>

#include "ui/win/event_guard.h"

namespace ostrand::win {

namespace {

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
  register_class_once(args.class_name, args.icon_resource, &Window::thunk);
  const HWND hwnd =
      CreateWindowExW(args.ex_style, args.class_name, args.title, args.style, args.rect.left, args.rect.top,
                      args.rect.right - args.rect.left, args.rect.bottom - args.rect.top, args.parent,
                      nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd) throw std::runtime_error("CreateWindowEx failed: " + std::to_string(GetLastError()));
}

LRESULT Window::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  // Any program may send a close message (taskkill does, to every
  // top-level window): the system's answer would destroy the window under
  // its object. A window of the program goes only with its object.
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK Window::thunk(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);

  // A handler that failed has been reported; 0 keeps the system from acting
  // on a half-handled message (a WM_CLOSE, say).
  LRESULT result = 0;
  run_guarded([&] { result = self->handle_message(message, wparam, lparam); });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace ostrand::win
