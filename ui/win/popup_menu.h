// A pop-up menu of wide-captioned items, each with its own handler. How the
// menu is tracked can be replaced, so that tests choose an item instead of
// a person.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win/handles.h"

namespace ostrand::win {

class PopupMenu {
 public:
  PopupMenu();
  void add_item(const wchar_t* caption, std::function<void()> on_click);
  std::size_t item_count() const { return handlers_.size(); }
  std::wstring item_caption(std::size_t index) const;
  HMENU handle() const { return menu_.get(); }

  // Opens the menu at a screen point for owner (made the foreground window
  // first, so that the menu closes when the user clicks elsewhere) and runs
  // the chosen item's handler.
  void open(HWND owner, POINT at);

 private:
  MenuHandle menu_;
  std::vector<std::function<void()>> handlers_;
};

// Tracks menu for owner at a point and returns the chosen item's command
// id, 0 when nothing was chosen. The default runs TrackPopupMenuEx; an
// empty function restores it. Returns the previous tracker.
using MenuTracker = std::function<UINT(const PopupMenu& menu, HWND owner, POINT at)>;
MenuTracker set_menu_tracker(MenuTracker tracker);

}  // namespace ostrand::win
