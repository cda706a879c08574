// The password: its one-way record, the clear text of earlier
// installations, and what matches after each kind of stored value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/password_digest.h"
#include "settings/settings_store.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand {
namespace {

using registry_names::k_password;
using registry_names::k_product_key;

std::vector<std::uint8_t> from_hex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// RFC 7914, section 11: the PBKDF2-HMAC-SHA-256 test vectors.
TEST(PasswordDigestTest, MatchesTheRfcTestVectors) {
  EXPECT_EQ(pbkdf2_hmac_sha256("passwd", test_support::bytes_of("salt"), 1, 64),
            from_hex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
  EXPECT_EQ(pbkdf2_hmac_sha256("Password", test_support::bytes_of("NaCl"), 80000, 64),
            from_hex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

// Records already stored must keep matching: the salt and digest here were
// computed independently (Python's hashlib) with the stored work factor,
// over the password's code page 1250 bytes.
TEST(PasswordDigestTest, StoredRecordsKeepTheirMeaning) {
  PasswordSalt salt;
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(0x10 + i);
  const PasswordDigest polish = password_digest(
      "Za\xBF\xF3\xB3\xE6"
      "123",
      salt);
  EXPECT_EQ(std::vector<std::uint8_t>(polish.begin(), polish.end()),
            from_hex("c53295f407db35c3fe6d152f3546c2a2a39e3aa9d50572df711a0476d8debaa2"));
  const PasswordDigest empty = password_digest("", salt);
  EXPECT_EQ(std::vector<std::uint8_t>(empty.begin(), empty.end()),
            from_hex("0e1a2cfa9113e655b0980a23be377303d51140116816ef9a78bc89c85db58c55"));
}

TEST(PasswordDigestTest, ComparisonFindsADifferenceAnywhere) {
  const PasswordDigest base{};
  EXPECT_TRUE(digests_equal(base, base));
  for (std::size_t i = 0; i < base.size(); ++i) {
    PasswordDigest other = base;
    other[i] = 0x80;
    EXPECT_FALSE(digests_equal(base, other)) << "byte " << i;
  }
}

class PasswordTest : public test_support::RegistryTest {};

TEST_F(PasswordTest, NoStoredPasswordIsNotSet) {
  EXPECT_FALSE(password_is_set());
  EXPECT_TRUE(test_support::key_exists(k_product_key)) << "asking creates the product key";
}

TEST_F(PasswordTest, EmptyPasswordMatchesOnlyTheEmptyText) {
  set_password("");
  EXPECT_TRUE(password_is_set());
  read_password();
  EXPECT_TRUE(password_matches(""));
  EXPECT_FALSE(password_matches(" "));
  EXPECT_FALSE(password_matches("a"));
}

TEST_F(PasswordTest, SetPasswordStoresASaltedOneWayRecord) {
  set_password("Tajne haslo");
  const auto first = test_support::stored_value(k_product_key, k_password);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->type, DWORD{REG_BINARY});
  ASSERT_EQ(first->bytes.size(), 48u);
  // The record is salt then digest of the text with that salt.
  PasswordSalt salt;
  std::copy_n(first->bytes.begin(), salt.size(), salt.begin());
  const PasswordDigest digest = password_digest("Tajne haslo", salt);
  EXPECT_TRUE(std::equal(digest.begin(), digest.end(), first->bytes.begin() + 16));

  set_password("Tajne haslo");
  const auto second = test_support::stored_value(k_product_key, k_password);
  EXPECT_NE(first->bytes, second->bytes) << "every password gets a fresh salt";
}

TEST_F(PasswordTest, StoredPasswordMatchesOnlyTheIdenticalText) {
  set_password("Tajne haslo");
  read_password();
  struct Case {
    std::string typed;
    bool matches;
  };
  for (const Case& c : {Case{"Tajne haslo", true}, Case{"tajne haslo", false}, Case{"Tajne haslo ", false},
                        Case{"Tajne hasl", false}, Case{"", false}}) {
    EXPECT_EQ(password_matches(c.typed), c.matches) << '"' << c.typed << '"';
  }
}

TEST_F(PasswordTest, EightBitCharactersAreHashedAsTyped) {
  set_password("\xBF\xF3\xB3w");
  read_password();
  EXPECT_TRUE(password_matches("\xBF\xF3\xB3w"));
  EXPECT_FALSE(password_matches("\xAF\xD3\xA3W")) << "case folding is no part of the password";
}

TEST_F(PasswordTest, NewPasswordCountsOnlyAfterItIsRead) {
  set_password("pierwsze");
  read_password();
  set_password("drugie");
  EXPECT_TRUE(password_matches("pierwsze"));
  read_password();
  EXPECT_TRUE(password_matches("drugie"));
  EXPECT_FALSE(password_matches("pierwsze"));
}

TEST_F(PasswordTest, ClearTextOfAnEarlierInstallationMatchesUntilTheNextPassword) {
  for (const DWORD type : {DWORD{REG_SZ}, DWORD{REG_EXPAND_SZ}}) {
    test_support::put_text(k_product_key, k_password, "Mama123", type);
    EXPECT_TRUE(password_is_set());
    read_password();
    EXPECT_TRUE(password_matches("Mama123")) << type;
    EXPECT_FALSE(password_matches("mama123")) << "case counts";
    EXPECT_FALSE(password_matches("MAMA123"));
    EXPECT_FALSE(password_matches("Mama123 ")) << "a space counts";
    EXPECT_FALSE(password_matches(" Mama123"));
    EXPECT_FALSE(password_matches("Mama12"));
  }
  set_password("Nowe");
  EXPECT_EQ(test_support::stored_value(k_product_key, k_password)->type, DWORD{REG_BINARY});
  EXPECT_EQ(test_support::stored_value(k_product_key, k_password)->bytes.size(), 48u);
  read_password();
  EXPECT_FALSE(password_matches("Mama123"));
  EXPECT_TRUE(password_matches("Nowe"));
}

TEST_F(PasswordTest, EmptyClearTextMatchesTheEmptyText) {
  test_support::put_text(k_product_key, k_password, "");
  read_password();
  EXPECT_TRUE(password_matches(""));
  EXPECT_FALSE(password_matches("x"));
}

TEST_F(PasswordTest, AnyOtherTypeOrSizeIsRefusedAndThenNothingMatches) {
  struct Case {
    const char* what;
    DWORD type;
    std::string bytes;
  };
  const Case cases[] = {
      {"binary one byte short", REG_BINARY, std::string(47, 'a')},
      {"binary one byte long", REG_BINARY, std::string(49, 'a')},
      {"empty binary", REG_BINARY, ""},
      {"a number", REG_DWORD, std::string(4, '\0')},
      {"48 bytes of another type", REG_NONE, std::string(48, 'a')},
      {"a list of texts", REG_MULTI_SZ, std::string("a\0\0", 3)},
  };
  for (const Case& c : cases) {
    test_support::put_text(k_product_key, k_password, "dawne");
    read_password();
    ASSERT_TRUE(password_matches("dawne"));

    test_support::put_value(k_product_key, k_password, c.type, c.bytes.data(),
                            static_cast<DWORD>(c.bytes.size()));
    EXPECT_TRUE(password_is_set()) << c.what << ": set whatever its type";
    try {
      read_password();
      ADD_FAILURE() << c.what << ": was accepted";
    } catch (const RegistryError& error) {
      EXPECT_STREQ(error.what(), "Invalid data type for 'UserPass'") << c.what;
    }
    for (const char* typed : {"dawne", "", "a", "aaaa"}) {
      EXPECT_FALSE(password_matches(typed))
          << c.what << ": \"" << typed << "\" matched after the failed read";
    }
  }
  set_password("odzyskane");
  read_password();
  EXPECT_TRUE(password_matches("odzyskane")) << "a later good read counts again";
}

TEST_F(PasswordTest, AProductKeyThatCannotBeCreatedHasNoPasswordAndTakesNone) {
  test_support::make_maker_key_volatile();
  EXPECT_FALSE(password_is_set());
  try {
    set_password("x");
    FAIL() << "stored without a key";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'UserPass'");
  }
  try {
    read_password();
    FAIL() << "read without a key";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to get data for 'UserPass'");
  }
  EXPECT_FALSE(password_matches("x"));
}

}  // namespace
}  // namespace ostrand
