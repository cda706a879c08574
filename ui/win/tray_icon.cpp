#include "ui/win/tray_icon.h"

#include <windowsx.h>

#include <cwchar>
#include <utility>

namespace ostrand::win {

namespace {

NotifyIconCall g_notify_icon_call;

BOOL notify_icon(DWORD message, NOTIFYICONDATAW& data) {
  return g_notify_icon_call ? g_notify_icon_call(message, data) : Shell_NotifyIconW(message, &data);
}

}  // namespace

NotifyIconCall set_notify_icon_call(NotifyIconCall call) {
  return std::exchange(g_notify_icon_call, std::move(call));
}

TrayIcon::TrayIcon(const wchar_t* window_class, UINT id, HICON icon, const wchar_t* tip, PopupMenu& menu)
    : id_(id),
      icon_(icon),
      tip_(tip),
      menu_(menu),
      taskbar_created_(RegisterWindowMessageW(k_taskbar_created_message)) {
  // A hidden top-level window, not a message-only one: only top-level
  // windows receive the TaskbarCreated broadcast.
  create_window({window_class, L"", WS_POPUP, WS_EX_TOOLWINDOW, RECT{}, nullptr});
  add();
}

TrayIcon::~TrayIcon() {
  // Here rather than on WM_DESTROY, which any program can post.
  remove();
  destroy_window();
}

NOTIFYICONDATAW TrayIcon::icon_data() const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = hwnd();
  data.uID = id_;
  // With version 4 the shell shows the standard tip only when asked to.
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  data.uCallbackMessage = k_callback_message;
  data.hIcon = icon_;
  std::wcsncpy(data.szTip, tip_.c_str(), std::size(data.szTip) - 1);
  return data;
}

void TrayIcon::add() {
  NOTIFYICONDATAW data = icon_data();
  added_ = notify_icon(NIM_ADD, data);
  if (!added_) return;
  data.uVersion = NOTIFYICON_VERSION_4;
  version_4_ = notify_icon(NIM_SETVERSION, data);
}

void TrayIcon::remove() {
  if (!added_) return;
  NOTIFYICONDATAW data = icon_data();
  notify_icon(NIM_DELETE, data);
  added_ = false;
}

void TrayIcon::update() {
  if (!added_) {
    add();
    return;
  }
  NOTIFYICONDATAW data = icon_data();
  // The shell no longer knows the icon (another program deleted it in our
  // name): it is added again.
  if (!notify_icon(NIM_MODIFY, data)) add();
}

void TrayIcon::show(HICON icon, const std::wstring& tip) {
  if (icon == icon_ && tip == tip_) return;
  icon_ = icon;
  tip_ = tip;
  update();
}

void TrayIcon::mouse_event(UINT event, WPARAM anchor) {
  switch (event) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      POINT at{};
      if (version_4_) {
        at = POINT{GET_X_LPARAM(anchor), GET_Y_LPARAM(anchor)};
      } else {
        GetCursorPos(&at);
      }
      menu_.open(hwnd(), at);
      break;
    }
  }
}

FromOutside TrayIcon::from_outside(HWND target, UINT message) const {
  const bool from_shell = message == k_callback_message || (message == taskbar_created_ && message != 0);
  return target == hwnd() && from_shell ? FromOutside::answered_first : FromOutside::refused;
}

LRESULT TrayIcon::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == k_callback_message) {
    // Version 4 puts the event in the low word and the icon id in the high
    // word; the older form sends the event alone, which reads the same.
    mouse_event(LOWORD(lparam), wparam);
    return 0;
  }
  if (message == taskbar_created_ && taskbar_created_ != 0) {
    added_ = false;
    add();
    return 0;
  }
  return Window::handle_message(message, wparam, lparam);
}

}  // namespace ostrand::win
