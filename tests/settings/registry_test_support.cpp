#include "tests/settings/registry_test_support.h"

#include <cstring>

#include "win/handles.h"

namespace ostrand::test_support {

namespace {

RegistryHandle create_key(const char* path, DWORD options) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  EXPECT_EQ(status, ERROR_SUCCESS) << "creating " << path;
  return RegistryHandle(status == ERROR_SUCCESS ? key : nullptr);
}

RegistryHandle open_existing(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  return RegistryHandle(key);
}

}  // namespace

void put_value(const char* key_path, const char* name, DWORD type, const void* data, DWORD size) {
  const RegistryHandle key = create_key(key_path, REG_OPTION_NON_VOLATILE);
  ASSERT_EQ(RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS)
      << "writing " << name;
}

void put_dword(const char* key_path, const char* name, DWORD value) {
  put_value(key_path, name, REG_DWORD, &value, sizeof value);
}

void put_text(const char* key_path, const char* name, const std::string& text, DWORD type) {
  put_value(key_path, name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

void put_time(const char* key_path, const char* name, double time) {
  put_value(key_path, name, REG_BINARY, &time, sizeof time);
}

std::optional<StoredValue> stored_value(const char* key_path, const char* name) {
  const RegistryHandle key = open_existing(key_path);
  if (!key) return std::nullopt;
  StoredValue value;
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.bytes.resize(size + 1);
  DWORD got = size + 1;
  if (RegQueryValueExA(key.get(), name, nullptr, &value.type, value.bytes.data(), &got) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.bytes.resize(got);
  return value;
}

bool key_exists(const char* key_path) { return static_cast<bool>(open_existing(key_path)); }

void make_product_key_volatile() {
  create_key(registry_names::k_maker_key, REG_OPTION_NON_VOLATILE);
  create_key(registry_names::k_product_key, REG_OPTION_VOLATILE);
}

void make_maker_key_volatile() { create_key(registry_names::k_maker_key, REG_OPTION_VOLATILE); }

std::vector<std::uint8_t> bytes_of(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

void RegistryTest::SetUp() {
  clean_registry();
  previous_handler_ =
      set_notice_handler([this](std::wstring_view sentence) { notices_.emplace_back(sentence); });
}

void RegistryTest::TearDown() {
  set_notice_handler(std::move(previous_handler_));
  clean_registry();
}

void RegistryTest::clean_registry() {
  RegDeleteTreeA(HKEY_CURRENT_USER, registry_names::k_maker_key);
  RegDeleteKeyA(HKEY_CURRENT_USER, registry_names::k_maker_key);
  HKEY run = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, registry_names::k_run_key, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
    const RegistryHandle owned(run);
    RegDeleteValueA(owned.get(), registry_names::k_autostart);
  }
  ASSERT_FALSE(key_exists(registry_names::k_maker_key)) << "the previous test's keys are still there";
}

}  // namespace ostrand::test_support
