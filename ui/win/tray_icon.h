// The program's icon in the notification area, kept by a hidden window of
// its own: any mouse button pressed on it opens its pop-up menu, no click
// restores anything by itself, and the icon is added again when the
// taskbar is re-created (Explorer restarted).
#pragma once

#include <windows.h>

#include "ui/win/popup_menu.h"
#include "ui/win/window.h"

namespace ostrand::win {

class TrayIcon : public Window {
 public:
  // The message the shell sends for mouse events on the icon.
  static constexpr UINT k_callback_message = WM_APP + 1;

  TrayIcon(UINT id, HICON icon, PopupMenu& menu);
  ~TrayIcon() override;

  UINT id() const { return id_; }
  bool visible() const { return added_; }
  // Sends the current picture to the notification area again while the
  // icon is shown; a failure is ignored.
  void update();

 protected:
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  NOTIFYICONDATAW icon_data() const;
  void add();
  void remove();
  void mouse_event(UINT event, WPARAM anchor);

  UINT id_;
  HICON icon_;
  PopupMenu& menu_;
  bool added_ = false;
  bool version_4_ = false;
  UINT taskbar_created_;
};

}  // namespace ostrand::win
