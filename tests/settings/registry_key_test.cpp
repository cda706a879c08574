// The registry layer's type and size rules, against the real registry:
// which stored values each kind of read accepts, the exact message for each
// it refuses, and what each write leaves stored.
#include "settings/registry_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "settings/registry_error.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand {
namespace {

using test_support::put_value;
using test_support::stored_value;

constexpr const char* k_test_key = "Software\\Kestrova\\Varnel\\KeyTest";
constexpr const char* k_value = "Value";

// A value as another program might have left it.
struct Stored {
  DWORD type;
  std::string bytes;
};

Stored dword(std::uint32_t value) { return {REG_DWORD, std::string(reinterpret_cast<char*>(&value), 4)}; }
Stored time_bytes(double value) { return {REG_BINARY, std::string(reinterpret_cast<char*>(&value), 8)}; }
// Text with its terminating NUL, as the system stores it.
Stored text(const std::string& value, DWORD type = REG_SZ) { return {type, value + '\0'}; }

// The message of the error a read raised.
struct Raised {
  std::string message;
  bool operator==(const Raised&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Raised& raised) {
  return out << "raised " << raised.message;
}

// What a read gives: the value, or the error it raises.
template <typename T>
using Outcome = std::variant<T, Raised>;

template <typename T>
Outcome<T> outcome_of(const std::function<T()>& read) {
  try {
    return read();
  } catch (const RegistryError& error) {
    return Raised{error.what()};
  }
}

template <typename T>
struct ReadCase {
  const char* what;
  std::optional<Stored> stored;  // nothing: the value is missing
  Outcome<T> expected;
};

class RegistryKeyTest : public test_support::RegistryTest {
 protected:
  template <typename T>
  void check_reads(const std::vector<ReadCase<T>>& cases, T (RegistryKey::*read)(const char*) const) {
    for (const auto& c : cases) {
      RegDeleteTreeA(HKEY_CURRENT_USER, k_test_key);
      RegDeleteKeyA(HKEY_CURRENT_USER, k_test_key);
      if (c.stored) {
        put_value(k_test_key, k_value, c.stored->type, c.stored->bytes.data(),
                  static_cast<DWORD>(c.stored->bytes.size()));
      }
      const RegistryKey key = RegistryKey::open(k_test_key);
      ASSERT_TRUE(key.is_open());
      EXPECT_EQ(key.value_exists(k_value), c.stored.has_value()) << c.what;
      EXPECT_EQ(outcome_of<T>([&] { return (key.*read)(k_value); }), c.expected) << c.what;
    }
  }
};

const Raised k_cannot_get{"Failed to get data for 'Value'"};
const Raised k_invalid_type{"Invalid data type for 'Value'"};

TEST_F(RegistryKeyTest, IntegerReadsAcceptOnlyFourByteDwords) {
  check_reads<std::int32_t>(
      {
          {"a DWORD", dword(7), 7},
          {"all bits set reads as a signed number", dword(0xFFFFFFFF), -1},
          {"missing", std::nullopt, k_cannot_get},
          {"a DWORD of 8 bytes is longer than 4", Stored{REG_DWORD, std::string(8, '\1')}, k_cannot_get},
          {"any type longer than 4 bytes", time_bytes(0.5), k_cannot_get},
          {"a long text", text("12345678"), k_cannot_get},
          {"a short text", text("1"), k_invalid_type},
          {"4 bytes of binary", Stored{REG_BINARY, std::string(4, '\0')}, k_invalid_type},
          {"big-endian DWORD", Stored{REG_DWORD_BIG_ENDIAN, std::string(4, '\0')}, k_invalid_type},
          // Would otherwise read two bytes of it and two of nothing.
          {"a DWORD of 2 bytes", Stored{REG_DWORD, std::string(2, '\1')}, k_invalid_type},
      },
      &RegistryKey::read_integer);
}

TEST_F(RegistryKeyTest, BoolReadsAnyNonZeroAsTrue) {
  check_reads<bool>(
      {
          {"1", dword(1), true},
          {"0", dword(0), false},
          {"another number", dword(2), true},
          {"text", text("1"), k_invalid_type},
      },
      &RegistryKey::read_bool);
}

TEST_F(RegistryKeyTest, TimeReadsAcceptOnlyEightByteBinaries) {
  check_reads<double>(
      {
          {"noon", time_bytes(0.5), 0.5},
          {"missing", std::nullopt, k_cannot_get},
          {"binary longer than 8 bytes", Stored{REG_BINARY, std::string(12, '\0')}, k_cannot_get},
          {"text longer than 8 bytes", text("0.5 of a day"), k_cannot_get},
          {"binary shorter than 8 bytes", Stored{REG_BINARY, std::string(4, '\0')}, k_invalid_type},
          {"a DWORD", dword(1), k_invalid_type},
          {"8 bytes of another type", Stored{REG_QWORD, std::string(8, '\0')}, k_invalid_type},
          {"empty binary", Stored{REG_BINARY, ""}, k_invalid_type},
      },
      &RegistryKey::read_time);
}

TEST_F(RegistryKeyTest, StringReadsTakeTextTypesUpToTheFirstNul) {
  check_reads<std::string>(
      {
          {"text", text("raport.txt"), std::string("raport.txt")},
          {"expandable text stays unexpanded", text("%TEMP%\\r.txt", REG_EXPAND_SZ),
           std::string("%TEMP%\\r.txt")},
          {"empty text", text(""), std::string()},
          {"text of no bytes at all", Stored{REG_SZ, ""}, std::string()},
          {"text stops at an inner NUL", Stored{REG_SZ, std::string("ab\0cd\0", 6)}, std::string("ab")},
          {"text stored without its NUL", Stored{REG_SZ, "abc"}, std::string("abc")},
          {"8-bit characters", text("C:\\Raporty\\\xBF\xF3\xB3w.txt"),
           std::string("C:\\Raporty\\\xBF\xF3\xB3w.txt")},
          {"long text", text(std::string(5000, 'x')), std::string(5000, 'x')},
          {"missing", std::nullopt, k_cannot_get},
          {"a DWORD", dword(1), k_invalid_type},
          {"binary", Stored{REG_BINARY, "abc"}, k_invalid_type},
          {"list of texts", Stored{REG_MULTI_SZ, std::string("a\0b\0\0", 5)}, k_invalid_type},
      },
      &RegistryKey::read_string);
}

TEST_F(RegistryKeyTest, WritesStoreTheExactTypeAndSize) {
  {
    RegistryKey key = RegistryKey::open(k_test_key);
    key.write_integer("integer", -2);
    key.write_bool("on", true);
    key.write_bool("off", false);
    key.write_string("text", "raport.txt");
    key.write_string("empty", "");
    key.write_time("time", 0.75);
  }
  const auto integer = stored_value(k_test_key, "integer");
  ASSERT_TRUE(integer);
  EXPECT_EQ(integer->type, DWORD{REG_DWORD});
  EXPECT_EQ(integer->bytes, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(stored_value(k_test_key, "on")->bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(stored_value(k_test_key, "off")->bytes, (std::vector<std::uint8_t>{0, 0, 0, 0}));

  const auto text_value = stored_value(k_test_key, "text");
  EXPECT_EQ(text_value->type, DWORD{REG_SZ});
  EXPECT_EQ(text_value->bytes, test_support::bytes_of(std::string("raport.txt", 11))) << "the NUL is counted";
  EXPECT_EQ(stored_value(k_test_key, "empty")->bytes, std::vector<std::uint8_t>{0});

  // 0.75 as an IEEE 754 double, little-endian.
  const auto time = stored_value(k_test_key, "time");
  EXPECT_EQ(time->type, DWORD{REG_BINARY});
  EXPECT_EQ(time->bytes, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0xE8, 0x3F}));
}

TEST_F(RegistryKeyTest, WritesReadBack) {
  RegistryKey key = RegistryKey::open(k_test_key);
  key.write_integer("integer", 9999);
  key.write_string("text", "C:\\Program Files\\a b.txt");
  key.write_time("time", 86'399'999.0 / 86'400'000.0);
  const RegistryKey again = RegistryKey::open(k_test_key);
  EXPECT_EQ(again.read_integer("integer"), 9999);
  EXPECT_EQ(again.read_string("text"), "C:\\Program Files\\a b.txt");
  EXPECT_EQ(again.read_time("time"), 86'399'999.0 / 86'400'000.0);
}

TEST_F(RegistryKeyTest, WritingOverAValueReplacesItsType) {
  put_value(k_test_key, k_value, REG_SZ, "text", 5);
  RegistryKey::open(k_test_key).write_time(k_value, 0.25);
  EXPECT_EQ(stored_value(k_test_key, k_value)->type, DWORD{REG_BINARY});
}

TEST_F(RegistryKeyTest, OpeningToReadCreatesTheMissingKey) {
  ASSERT_FALSE(test_support::key_exists(k_test_key));
  const RegistryKey key = RegistryKey::open(k_test_key);
  EXPECT_TRUE(key.is_open());
  EXPECT_FALSE(key.value_exists(k_value));
  EXPECT_TRUE(test_support::key_exists(k_test_key));
}

TEST_F(RegistryKeyTest, AKeyThatCannotBeCreatedHasNoValuesAndRefusesWrites) {
  test_support::make_product_key_volatile();
  RegistryKey key = RegistryKey::open(k_test_key);
  ASSERT_FALSE(key.is_open()) << "a non-volatile key below a volatile one cannot be created";
  EXPECT_FALSE(key.value_exists(k_value));
  EXPECT_EQ(outcome_of<std::int32_t>([&] { return key.read_integer(k_value); }),
            Outcome<std::int32_t>(k_cannot_get));
  EXPECT_EQ(outcome_of<std::string>([&] { return key.read_string(k_value); }),
            Outcome<std::string>(k_cannot_get));
  for (const auto& write : std::vector<std::function<void()>>{
           [&] { key.write_integer(k_value, 1); }, [&] { key.write_string(k_value, "x"); },
           [&] { key.write_time(k_value, 0.5); }, [&] { key.write_bool(k_value, true); }}) {
    try {
      write();
      ADD_FAILURE() << "a write without a key succeeded";
    } catch (const RegistryError& error) {
      EXPECT_STREQ(error.what(), "Failed to set data for 'Value'");
    }
  }
  key.delete_value(k_value);  // no key, no value: nothing to report
}

TEST_F(RegistryKeyTest, DeletingAMissingValueIsNoError) {
  RegistryKey key = RegistryKey::open(k_test_key);
  key.write_integer(k_value, 1);
  key.delete_value(k_value);
  EXPECT_FALSE(key.value_exists(k_value));
  key.delete_value(k_value);
  EXPECT_FALSE(stored_value(k_test_key, k_value));
}

}  // namespace
}  // namespace ostrand
