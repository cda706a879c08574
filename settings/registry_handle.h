// Owns one open registry key and closes it with RegCloseKey. The predefined
// roots (HKEY_CURRENT_USER and the like) are never owned: closing one would
// break every later call in the process that uses it.
#pragma once

#include <windows.h>

#include <utility>

namespace ostrand {

class RegistryHandle {
 public:
  RegistryHandle() = default;
  explicit RegistryHandle(HKEY key) : key_(is_predefined(key) ? nullptr : key) {}
  ~RegistryHandle() { reset(); }

  RegistryHandle(const RegistryHandle&) = delete;
  RegistryHandle& operator=(const RegistryHandle&) = delete;
  RegistryHandle(RegistryHandle&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryHandle& operator=(RegistryHandle&& other) noexcept {
    if (this != &other) {
      reset();
      key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
  }

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

  void reset() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
  }

  static bool is_predefined(HKEY key) {
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                      HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
      if (key == root) return true;
    }
    return false;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace ostrand
