#include "ui/win/open_file_dialog.h"

#include <commdlg.h>

#include <utility>
#include <vector>

namespace ostrand::win {

namespace {

OpenFileRunner g_runner;

bool run_system_dialog(HWND owner, std::string& file_name) {
  std::vector<char> buffer(32 * 1024, '\0');
  file_name.copy(buffer.data(), buffer.size() - 1);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  if (!GetOpenFileNameA(&dialog)) return false;
  file_name = buffer.data();
  return true;
}

std::string current_directory() {
  const DWORD length = GetCurrentDirectoryA(0, nullptr);
  std::string directory(length, '\0');
  directory.resize(GetCurrentDirectoryA(length, directory.data()));
  return directory;
}

}  // namespace

bool OpenDialog::execute(HWND owner) {
  // The dialog may leave the working directory in the folder the user
  // browsed to; the list files and a relative report name would then be
  // looked for there.
  const std::string directory = current_directory();
  std::string chosen = file_name_;
  const bool confirmed = g_runner ? g_runner(owner, chosen) : run_system_dialog(owner, chosen);
  SetCurrentDirectoryA(directory.c_str());
  if (confirmed) file_name_ = chosen;
  return confirmed;
}

OpenFileRunner set_open_file_runner(OpenFileRunner runner) {
  return std::exchange(g_runner, std::move(runner));
}

}  // namespace ostrand::win
