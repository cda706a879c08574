// The program's icon in the notification area, kept by a hidden window of
// its own: any mouse button pressed on it opens its pop-up menu, no click
// restores anything by itself, and the icon is added again when the
// taskbar is re-created (Explorer restarted) or, after the shell refused
// it, at the next refresh.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/win/popup_menu.h"
#include "ui/win/window.h"

namespace ostrand::win {

class TrayIcon : public Window {
 public:
  // The message the shell sends for mouse events on the icon.
  static constexpr UINT k_callback_message = WM_APP + 1;
  // Broadcast by the shell when the taskbar is created (Explorer restarted).
  static constexpr const wchar_t* k_taskbar_created_message = L"TaskbarCreated";

  // The icon's hidden window is of the class window_class; tip: the text
  // shown when the mouse rests on the icon.
  TrayIcon(const wchar_t* window_class, UINT id, HICON icon, const wchar_t* tip, PopupMenu& menu);
  ~TrayIcon() override;

  UINT id() const { return id_; }
  bool visible() const { return added_; }
  // Sends the current picture to the notification area again while the
  // icon is shown; an icon the shell no longer knows is added again. An icon the shell refused so far
  // (its notification area not ready yet at logon) is added instead, so
  // that calling this periodically retries until the icon is there.
  void update();
  // Changes the picture and the tip; the shell is told only of a change.
  void show(HICON icon, const std::wstring& tip);
  HICON icon() const { return icon_; }

  // The shell's mouse events on the icon and its taskbar's re-creation.
  FromOutside from_outside(HWND target, UINT message) const override;
  const std::wstring& tip() const { return tip_; }

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  NOTIFYICONDATAW icon_data() const;
  void add();
  void remove();
  void mouse_event(UINT event, WPARAM anchor);

  UINT id_;
  HICON icon_;
  std::wstring tip_;
  PopupMenu& menu_;
  bool added_ = false;
  bool version_4_ = false;
  UINT taskbar_created_;
};

// Hands one request to the notification area (Shell_NotifyIconW by
// default; an empty function restores that) and returns whether it was
// taken, so that tests can play a shell that refuses the icon. Returns the
// previous one.
using NotifyIconCall = std::function<BOOL(DWORD message, NOTIFYICONDATAW& data)>;
NotifyIconCall set_notify_icon_call(NotifyIconCall call);

}  // namespace ostrand::win
