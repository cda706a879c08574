// Owners for the system handles the program holds, one small release
// policy per kind of handle: movable, never copied, released once. Every
// Win32 part of the program (monitor, settings store, windows) uses these.
#pragma once

#include <windows.h>

#include <utility>

namespace ostrand {

namespace win {

// Handle is released by Release{}(handle) unless it is null; Release::adopt
// turns what the creating function returned into the handle to own (null
// for "none").
template <typename Handle, typename Release>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(Release::adopt(handle)) {}
  ~Owned() { reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_) Release{}(handle_);
    handle_ = Release::adopt(handle);
  }

 private:
  Handle handle_ = nullptr;
};

struct AdoptAsReturned {
  template <typename Handle>
  static Handle adopt(Handle handle) {
    return handle;
  }
};

struct DeleteGdiObject : AdoptAsReturned {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DestroyIconHandle : AdoptAsReturned {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct DestroyMenuHandle : AdoptAsReturned {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};

// Kernel functions return null or INVALID_HANDLE_VALUE on failure, by
// function; both mean "none".
struct CloseKernelHandle {
  static HANDLE adopt(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

// The predefined roots (HKEY_CURRENT_USER and the like) are never owned:
// closing one would break every later call in the process that uses it.
struct CloseRegistryKey {
  static HKEY adopt(HKEY key) {
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                      HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA})
      if (key == root) return nullptr;
    return key;
  }
  void operator()(HKEY key) const { RegCloseKey(key); }
};

using FontHandle = Owned<HFONT, DeleteGdiObject>;
using IconHandle = Owned<HICON, DestroyIconHandle>;
using MenuHandle = Owned<HMENU, DestroyMenuHandle>;

}  // namespace win

using KernelHandle = win::Owned<HANDLE, win::CloseKernelHandle>;
using RegistryHandle = win::Owned<HKEY, win::CloseRegistryKey>;

}  // namespace ostrand
