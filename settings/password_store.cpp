// The password that opens the settings: stored as a salted one-way record;
// a clear text left by an earlier installation still counts until the next
// password is set.
#include <algorithm>
#include <exception>
#include <string>
#include <variant>

#include "settings/password_digest.h"
#include "settings/registry_key.h"
#include "settings/registry_names.h"
#include "settings/secure_random.h"
#include "settings/settings_store.h"

namespace ostrand {

namespace {

// Before any read, and after a read that failed: no text matches.
struct NoPassword {};
struct ClearTextPassword {
  std::string text;
};
struct PasswordRecord {
  PasswordSalt salt;
  PasswordDigest digest;
};

std::variant<NoPassword, ClearTextPassword, PasswordRecord> stored_password;

bool matches(const NoPassword&, std::string_view) { return false; }

bool matches(const ClearTextPassword& password, std::string_view typed) { return typed == password.text; }

bool matches(const PasswordRecord& record, std::string_view typed) {
  try {
    return digests_equal(password_digest(typed, record.salt), record.digest);
  } catch (const std::exception&) {
    return false;  // the system's digest failed: opening nothing is the safe answer
  }
}

}  // namespace

bool password_is_set() {
  return RegistryKey::open(registry_names::k_product_key).value_exists(registry_names::k_password);
}

void read_password() {
  stored_password = NoPassword{};
  const RegistryKey key = RegistryKey::open(registry_names::k_product_key);
  const RegistryValue value = key.read_value(registry_names::k_password);
  if (value.is_text()) {
    stored_password = ClearTextPassword{value.text()};
  } else if (value.type == REG_BINARY && value.bytes.size() == k_password_record_size) {
    PasswordRecord record;
    const auto salt_end = value.bytes.begin() + k_password_salt_size;
    std::copy(value.bytes.begin(), salt_end, record.salt.begin());
    std::copy(salt_end, value.bytes.end(), record.digest.begin());
    stored_password = record;
  } else {
    throw invalid_data_type(registry_names::k_password);
  }
}

void set_password(std::string_view password) {
  PasswordSalt salt;
  fill_random(salt);
  const PasswordDigest digest = password_digest(password, salt);
  std::array<std::uint8_t, k_password_record_size> record;
  std::copy(digest.begin(), digest.end(), std::copy(salt.begin(), salt.end(), record.begin()));
  RegistryKey key = RegistryKey::open(registry_names::k_product_key);
  key.write_binary(registry_names::k_password, record);
}

bool password_matches(std::string_view typed) {
  return std::visit([typed](const auto& password) { return matches(password, typed); }, stored_password);
}

}  // namespace ostrand
