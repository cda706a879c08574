#include "settings/program_path.h"

#include <windows.h>

namespace ostrand {

std::string program_path() {
  // GetModuleFileNameA cuts a path that does not fit and then returns the
  // whole buffer size: grow until the path fits with its NUL.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace ostrand
