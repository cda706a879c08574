// The unlock code: made once per installation, read at every start, and
// typed exactly as its plain decimal form.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "settings/secure_random.h"
#include "settings/settings_store.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand {
namespace {

using registry_names::k_product_key;
using registry_names::k_unlock_code;

class UnlockCodeTest : public test_support::RegistryTest {};

// Reads the registry directly and not through the settings code, so the tests can compare what is
// stored with what is_unlock_code accepts. The four bytes are taken as a signed number.
std::int32_t stored_code() {
  const auto value = test_support::stored_value(k_product_key, k_unlock_code);
  EXPECT_TRUE(value);
  EXPECT_EQ(value->type, DWORD{REG_DWORD});
  EXPECT_EQ(value->bytes.size(), 4u);
  std::int32_t code = -1;
  std::memcpy(&code, value->bytes.data(), sizeof code);
  return code;
}

TEST_F(UnlockCodeTest, FirstStartCreatesACodeInRangeThatLaterStartsKeep) {
  ensure_unlock_code();
  const std::int32_t code = stored_code();
  EXPECT_GE(code, 0);
  EXPECT_LE(code, 9999);
  EXPECT_TRUE(is_unlock_code(std::to_string(code)));

  ensure_unlock_code();
  ensure_unlock_code();
  EXPECT_EQ(stored_code(), code) << "a later start must not replace the code";
  EXPECT_TRUE(is_unlock_code(std::to_string(code)));
}

TEST_F(UnlockCodeTest, DeletingTheCodeMakesTheNextStartCreateAnother) {
  ensure_unlock_code();
  // Changes the code behind the program's back; the next start has to take it from the registry,
  // not from memory.
  test_support::put_dword(k_product_key, k_unlock_code, 4321);
  ensure_unlock_code();
  EXPECT_TRUE(is_unlock_code("4321")) << "the stored code is read, not the one made before";
  // Removes the stored code together with its key. The new code may by chance equal an old one, so
  // the test checks only that it is accepted, not that it differs.
  RegDeleteTreeA(HKEY_CURRENT_USER, registry_names::k_maker_key);
  ensure_unlock_code();
  EXPECT_TRUE(is_unlock_code(std::to_string(stored_code())));
}

TEST_F(UnlockCodeTest, AcceptsExactlyThePlainDecimalForm) {
  test_support::put_dword(k_product_key, k_unlock_code, 407);
  ensure_unlock_code();
  struct Case {
    const char* typed;
    bool unlocks;
  };
  // The typed text is compared as text, not as a number: "0407", "+407" and "0x197" all stand for
  // 407 and are still refused.
  for (const Case& c : {Case{"407", true}, Case{"0407", false}, Case{" 407", false}, Case{"407 ", false},
                        Case{"+407", false}, Case{"406", false}, Case{"4070", false}, Case{"40", false},
                        Case{"", false}, Case{"407\n", false}, Case{"0x197", false}}) {
    EXPECT_EQ(is_unlock_code(c.typed), c.unlocks) << '"' << c.typed << '"';
  }
}

TEST_F(UnlockCodeTest, ZeroAndNegativeStoredCodes) {
  // Zero is a code like any other and must not be taken for a missing one.
  test_support::put_dword(k_product_key, k_unlock_code, 0);
  ensure_unlock_code();
  EXPECT_TRUE(is_unlock_code("0"));
  EXPECT_FALSE(is_unlock_code("00"));
  EXPECT_FALSE(is_unlock_code("-0"));

  // Only another program writes such a value; it reads as a signed number.
  test_support::put_dword(k_product_key, k_unlock_code, 0xFFFFFFF6);
  // 0xFFFFFFF6 is 4294967286 unsigned and -10 signed. The start keeps it although codes it creates
  // lie between 0 and 9999, and only the signed form unlocks.
  ensure_unlock_code();
  EXPECT_TRUE(is_unlock_code("-10"));
  EXPECT_FALSE(is_unlock_code("4294967286"));
}

TEST_F(UnlockCodeTest, ACodeStoredAsTextStopsTheStartWithTheWrappersMessage) {
  // With its terminating zero this text takes three bytes, which fit into the four of a number, so
  // the read succeeds and the type is what gets reported.
  test_support::put_text(k_product_key, k_unlock_code, "12");
  try {
    ensure_unlock_code();
    FAIL() << "a text code was accepted";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Invalid data type for 'Pass'");
  }
  test_support::put_text(k_product_key, k_unlock_code, "123456789");
  // Ten bytes do not fit into a number, so here the read itself fails before the type matters.
  try {
    ensure_unlock_code();
    FAIL() << "a long text code was accepted";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to get data for 'Pass'");
  }
}

TEST_F(UnlockCodeTest, AProductKeyThatCannotBeCreatedStopsTheStart) {
  // The product key cannot be created below a volatile key. Unlike save_settings, which shows a
  // box, ensure_unlock_code throws, and the message names the value, not the key.
  test_support::make_maker_key_volatile();
  try {
    ensure_unlock_code();
    FAIL() << "the code was stored without a key";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Pass'");
  }
}

TEST(SecureRandomTest, UniformDrawsStayInRangeAndReachEveryValue) {
  // Holds distinct draws; as each is below 3, a size of 3 means that 0, 1 and 2 all came up.
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 300; ++i) {
    const std::uint32_t draw = uniform_random_below(3);
    ASSERT_LT(draw, 3u);
    seen.insert(draw);
  }
  EXPECT_EQ(seen.size(), 3u) << "300 draws from 3 values missed one (chance about 1 in 10^52)";
  for (int i = 0; i < 20; ++i) EXPECT_EQ(uniform_random_below(1), 0u);
  // A bound just above half the range rejects almost half the draws.
  for (int i = 0; i < 50; ++i) EXPECT_LT(uniform_random_below(0x80000001u), 0x80000001u);
}

}  // namespace
}  // namespace ostrand
