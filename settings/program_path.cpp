#include "settings/program_path.h"

#include <vector>

#include <windows.h>

namespace ostrand {

std::string program_path() {
  // GetModuleFileNameA cuts a path that does not fit and then returns the
  // whole buffer size: grow until the path fits with its NUL, up to the
  // longest path the system has.
  constexpr std::size_t k_longest_path = 32768;
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= k_longest_path) return {};
    path.resize(path.size() * 2);
  }
}

std::string folder_of(const std::string& file) {
  const DWORD needed = GetFullPathNameA(file.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::vector<char> full(needed);
  char* file_part = nullptr;
  const DWORD length = GetFullPathNameA(file.c_str(), needed, full.data(), &file_part);
  if (length == 0 || length >= needed || file_part == nullptr) return {};
  return std::string(full.data(), file_part);
}

}  // namespace ostrand
