#include "ui/win/popup_menu.h"

#include <utility>

namespace ostrand::win {

namespace {

// Command ids start above 0, which TrackPopupMenuEx returns for "none".
constexpr UINT k_first_command = 1;

MenuTracker g_tracker;

UINT track_with_system(const PopupMenu& menu, HWND owner, POINT at) {
  SetForegroundWindow(owner);
  const UINT command = static_cast<UINT>(
      TrackPopupMenuEx(menu.handle(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x,
                       at.y, owner, nullptr));
  // Lets the owner's queue wake so that the menu closes properly the next
  // time (the documented work-around for tray menus).
  PostMessageW(owner, WM_NULL, 0, 0);
  return command;
}

}  // namespace

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {}

void PopupMenu::add_item(const wchar_t* caption, std::function<void()> on_click) {
  AppendMenuW(menu_.get(), MF_STRING, k_first_command + handlers_.size(), caption);
  handlers_.push_back(std::move(on_click));
}

std::wstring PopupMenu::item_caption(std::size_t index) const {
  wchar_t caption[256] = {};
  GetMenuStringW(menu_.get(), static_cast<UINT>(k_first_command + index), caption, 256, MF_BYCOMMAND);
  return caption;
}

void PopupMenu::open(HWND owner, POINT at) {
  const UINT command = g_tracker ? g_tracker(*this, owner, at) : track_with_system(*this, owner, at);
  if (command < k_first_command || command - k_first_command >= handlers_.size()) return;
  if (const auto& handler = handlers_[command - k_first_command]) handler();
}

MenuTracker set_menu_tracker(MenuTracker tracker) { return std::exchange(g_tracker, std::move(tracker)); }

}  // namespace ostrand::win
