// One key of the current user's registry, opened for one store operation
// and closed when the object goes. Opening always creates a missing key with
// full access, for reads as well; when that fails the object holds no key:
// reads then find no value and every write fails. Reads and writes keep the
// stored types and sizes exactly and report problems as RegistryError.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win/handles.h"

namespace ostrand {

// A value as stored: its registry type and its bytes (text types already
// converted to 8-bit by the system).
struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<std::uint8_t> bytes;

  bool is_text() const { return type == REG_SZ || type == REG_EXPAND_SZ; }
  // The bytes up to the first NUL (all of them when there is none).
  std::string text() const;
};

class RegistryKey {
 public:
  // Opens or creates path below HKEY_CURRENT_USER with KEY_ALL_ACCESS.
  static RegistryKey open(const char* path);

  bool is_open() const { return static_cast<bool>(handle_); }

  // False when the value is absent or no key is open.
  bool value_exists(const char* name) const;

  // REG_DWORD of 4 bytes.
  std::int32_t read_integer(const char* name) const;
  void write_integer(const char* name, std::int32_t value);
  // REG_DWORD; true when not 0, written as 1 or 0.
  bool read_bool(const char* name) const;
  void write_bool(const char* name, bool value);
  // REG_SZ or REG_EXPAND_SZ (unexpanded) read up to the first NUL; written
  // as REG_SZ with the terminating NUL counted.
  std::string read_string(const char* name) const;
  void write_string(const char* name, std::string_view text);
  // A time of day: an 8-byte little-endian double in a REG_BINARY.
  double read_time(const char* name) const;
  void write_time(const char* name, double time);

  // Whatever is stored, of any type and size.
  RegistryValue read_value(const char* name) const;
  void write_binary(const char* name, std::span<const std::uint8_t> bytes);

  // Removes the value; a missing value or a missing key is not an error.
  void delete_value(const char* name);

 private:
  explicit RegistryKey(RegistryHandle handle) : handle_(std::move(handle)) {}
  // Reads a value into a fixed buffer: a longer value fails to be read, a
  // value of another type or of another size is of an invalid type.
  void read_exactly(const char* name, DWORD type, void* buffer, DWORD size) const;
  void write(const char* name, DWORD type, const void* data, DWORD size);

  RegistryHandle handle_;
};

}  // namespace ostrand
