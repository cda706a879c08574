// A fixture for tests that use the real registry of the test prefix: it
// removes everything the program stores before and after each test, records
// the message boxes instead of showing them, and writes or inspects values
// of any type and size, as another program or an earlier installation might
// have left them.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/registry_names.h"
#include "win/notice.h"

namespace ostrand::test_support {

struct StoredValue {
  DWORD type = REG_NONE;
  std::vector<std::uint8_t> bytes;
};

// Writes a value with the A function, creating the key.
void put_value(const char* key_path, const char* name, DWORD type, const void* data, DWORD size);
void put_dword(const char* key_path, const char* name, DWORD value);
void put_text(const char* key_path, const char* name, const std::string& text, DWORD type = REG_SZ);
void put_time(const char* key_path, const char* name, double time);
// The value as stored; nothing when the key or the value is missing.
std::optional<StoredValue> stored_value(const char* key_path, const char* name);
bool key_exists(const char* key_path);
// Makes the product key a volatile key: the system then refuses to create
// the (non-volatile) keys the store opens below it, so every write there
// fails while the product key itself still works.
void make_product_key_volatile();
// Makes the maker's key volatile, so that the product key cannot be
// created at all.
void make_maker_key_volatile();

std::vector<std::uint8_t> bytes_of(const std::string& text);

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every message box shown so far, in order.
  std::vector<std::wstring> notices_;

 private:
  void clean_registry();
  NoticeHandler previous_handler_;
};

}  // namespace ostrand::test_support
