// The open-file dialog as the settings window uses it: the system's
// defaults (no filter, no title, no initial folder), remembering the last
// name chosen. What shows the dialog can be replaced for tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace ostrand::win {

class OpenDialog {
 public:
  // Runs the dialog modally; true when the user chose a file. Afterwards
  // file_name() holds the name chosen, or stays as it was on cancel. The
  // working directory is the same afterwards as before, whatever folder
  // the user browsed to, because the lists are found relative to it.
  bool execute(HWND owner);
  const std::string& file_name() const { return file_name_; }

 private:
  std::string file_name_;
};

// Shows an open-file dialog starting from file_name and, when the user
// chooses a file, stores its full path there and returns true. The default
// is GetOpenFileNameA; an empty function restores it. Returns the previous.
using OpenFileRunner = std::function<bool(HWND owner, std::string& file_name)>;
OpenFileRunner set_open_file_runner(OpenFileRunner runner);

}  // namespace ostrand::win
