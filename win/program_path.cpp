#include "win/program_path.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace ostrand {

std::wstring program_path_wide() {
  // GetModuleFileNameW cuts a path that does not fit and then returns the
  // whole buffer size: grow until the path fits with its NUL, up to the
  // longest path the system has.
  constexpr std::size_t k_longest_path = 32768;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= k_longest_path) return {};
    path.resize(path.size() * 2);
  }
}

std::string program_path() {
  const std::wstring wide = program_path_wide();
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string path(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), path.data(), size, nullptr,
                      nullptr);
  return path;
}

std::wstring program_folder() {
  const std::wstring program = program_path_wide();
  if (program.empty()) return {};
  const DWORD needed = GetFullPathNameW(program.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::vector<wchar_t> full(needed);
  wchar_t* file_part = nullptr;
  const DWORD length = GetFullPathNameW(program.c_str(), needed, full.data(), &file_part);
  if (length == 0 || length >= needed || file_part == nullptr) return {};
  return std::wstring(full.data(), file_part);
}

namespace {

std::string g_files_folder;

// The 8-bit spelling of wide, none when a character has none.
std::optional<std::string> narrow_exactly(const std::wstring& wide) {
  if (wide.empty()) return std::nullopt;
  BOOL lossy = FALSE;
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size, nullptr,
                      &lossy);
  if (lossy) return std::nullopt;
  return narrow;
}

bool is_full_path(const std::string& name) {
  return name.starts_with('\\') || name.starts_with('/') || (name.size() >= 2 && name[1] == ':');
}

}  // namespace

void fix_files_folder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return;
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) return;
  folder.resize(length);
  std::optional<std::string> narrow = narrow_exactly(folder);
  if (!narrow) {
    std::wstring short_name(MAX_PATH, L'\0');
    const DWORD short_length =
        GetShortPathNameW(folder.c_str(), short_name.data(), static_cast<DWORD>(short_name.size()));
    if (short_length == 0 || short_length >= short_name.size()) return;
    short_name.resize(short_length);
    narrow = narrow_exactly(short_name);
  }
  if (!narrow) return;
  if (!narrow->ends_with('\\') && !narrow->ends_with('/')) *narrow += '\\';
  g_files_folder = *narrow;
}

std::string in_files_folder(const std::string& name) {
  if (g_files_folder.empty() || name.empty() || is_full_path(name)) return name;
  return g_files_folder + name;
}

std::string folder_part(const std::string& file) {
  const std::size_t end = file.find_last_of("\\/:");
  return end == std::string::npos ? std::string(".") : file.substr(0, end + 1);
}

}  // namespace ostrand
