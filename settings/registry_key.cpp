#include "settings/registry_key.h"

#include <cstring>

#include "settings/registry_error.h"

namespace ostrand {

RegistryKey RegistryKey::open(const char* path) {
  HKEY key = nullptr;
  const LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return RegistryKey(RegistryHandle(status == ERROR_SUCCESS ? key : nullptr));
}

bool RegistryKey::value_exists(const char* name) const {
  if (!handle_) return false;
  return RegQueryValueExA(handle_.get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void RegistryKey::read_exactly(const char* name, DWORD type, void* buffer, DWORD size) const {
  if (!handle_) throw failed_to_get_data(name);
  DWORD stored_type = REG_NONE;
  DWORD stored_size = size;
  // ERROR_MORE_DATA for a longer value lands here too: it cannot be got.
  if (RegQueryValueExA(handle_.get(), name, nullptr, &stored_type, static_cast<BYTE*>(buffer),
                       &stored_size) != ERROR_SUCCESS) {
    throw failed_to_get_data(name);
  }
  if (stored_type != type || stored_size != size) throw invalid_data_type(name);
}

std::int32_t RegistryKey::read_integer(const char* name) const {
  std::int32_t value = 0;
  read_exactly(name, REG_DWORD, &value, sizeof value);
  return value;
}

void RegistryKey::write_integer(const char* name, std::int32_t value) {
  write(name, REG_DWORD, &value, sizeof value);
}

bool RegistryKey::read_bool(const char* name) const { return read_integer(name) != 0; }

void RegistryKey::write_bool(const char* name, bool value) { write_integer(name, value ? 1 : 0); }

std::string RegistryValue::text() const {
  const auto* begin = reinterpret_cast<const char*>(bytes.data());
  return std::string(begin, strnlen(begin, bytes.size()));
}

std::string RegistryKey::read_string(const char* name) const {
  const RegistryValue value = read_value(name);
  if (!value.is_text()) throw invalid_data_type(name);
  return value.text();
}

void RegistryKey::write_string(const char* name, std::string_view text) {
  std::string terminated(text);
  write(name, REG_SZ, terminated.c_str(), static_cast<DWORD>(terminated.size() + 1));
}

double RegistryKey::read_time(const char* name) const {
  // The stored bytes are little-endian, as is every Windows target.
  double time = 0.0;
  read_exactly(name, REG_BINARY, &time, sizeof time);
  return time;
}

void RegistryKey::write_time(const char* name, double time) { write(name, REG_BINARY, &time, sizeof time); }

RegistryValue RegistryKey::read_value(const char* name) const {
  if (!handle_) throw failed_to_get_data(name);
  RegistryValue value;
  // The value may grow between asking its size and reading it: ask again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegQueryValueExA(handle_.get(), name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) break;
    // One spare byte so that a buffer of size 0 is still a buffer.
    value.bytes.resize(size + 1);
    DWORD got = size + 1;
    const LSTATUS status =
        RegQueryValueExA(handle_.get(), name, nullptr, &value.type, value.bytes.data(), &got);
    if (status == ERROR_SUCCESS) {
      value.bytes.resize(got);
      return value;
    }
    if (status != ERROR_MORE_DATA) break;
  }
  throw failed_to_get_data(name);
}

void RegistryKey::write_binary(const char* name, std::span<const std::uint8_t> bytes) {
  write(name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void RegistryKey::write(const char* name, DWORD type, const void* data, DWORD size) {
  if (!handle_ ||
      RegSetValueExA(handle_.get(), name, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) {
    throw failed_to_set_data(name);
  }
}

void RegistryKey::delete_value(const char* name) {
  if (handle_) RegDeleteValueA(handle_.get(), name);
}

}  // namespace ostrand
