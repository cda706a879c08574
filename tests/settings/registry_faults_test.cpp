// The settings store against values and keys that another program, an
// earlier version or a hostile user left behind: every value the program
// reads, stored with the wrong type or size; keys whose access is denied
// or only readable; keys where a value is expected. Each operation either
// reads what the value means, or fails with the registry's own message,
// or (for a key it cannot open) finds nothing and refuses to write.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/registry_key.h"
#include "settings/settings_store.h"
#include "tests/settings/registry_test_support.h"
#include "win/handles.h"
#include "win/program_path.h"

namespace ostrand {
namespace {

using namespace std::string_literals;
using namespace registry_names;

// What an operation gave: "reads ..." or the message it raised.
std::string outcome(const std::function<std::string()>& read) {
  try {
    return "reads " + read();
  } catch (const RegistryError& error) {
    return error.what();
  }
}

std::string unlock_code_outcome() {
  return outcome([] {
    ensure_unlock_code();
    return std::string(is_unlock_code("1") ? "1" : "another code");
  });
}

std::string report_to_file_outcome() {
  return outcome([] {
    const auto on = read_report_settings().report_to_file;
    return std::string(!on ? "nothing" : *on ? "on" : "off");
  });
}

std::string report_file_name_outcome() {
  return outcome([] { return read_report_settings().report_file_name.value_or("nothing"); });
}

std::string autostart_outcome() {
  return outcome([] { return std::string(read_autostart() ? "on" : "off"); });
}

// A text written through the wide function with a size of its own choice,
// as a program that counts bytes wrongly leaves it.
void put_wide_text(const char* key, const char* name, const std::wstring& text, DWORD size) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  const RegistryHandle owned(handle);
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  ASSERT_EQ(
      RegSetValueExW(handle, wide_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size),
      ERROR_SUCCESS);
}

class RegistryFaultsTest : public test_support::RegistryTest {};

TEST_F(RegistryFaultsTest, EveryValueTheProgramReadsInTheWrongTypeOrSize) {
  const std::string path = program_path();
  const std::string long_name = std::string(60'000, 'r') + ".txt";
  struct Case {
    const char* what;
    const char* key;
    const char* name;
    DWORD type;
    std::string bytes;
    std::string (*read)();
    std::string expected;
  };
  const Case cases[] = {
      {"Pass as text", k_product_key, k_unlock_code, REG_SZ, "1\0"s, unlock_code_outcome,
       "Invalid data type for 'Pass'"},
      {"Pass as a long text", k_product_key, k_unlock_code, REG_SZ, "1234567\0"s, unlock_code_outcome,
       "Failed to get data for 'Pass'"},
      {"Pass as 4 bytes of binary", k_product_key, k_unlock_code, REG_BINARY, "\1\0\0\0"s,
       unlock_code_outcome, "Invalid data type for 'Pass'"},
      {"Pass as an empty DWORD", k_product_key, k_unlock_code, REG_DWORD, "", unlock_code_outcome,
       "Invalid data type for 'Pass'"},
      {"Pass as a DWORD of 2 bytes", k_product_key, k_unlock_code, REG_DWORD, "\1\0"s, unlock_code_outcome,
       "Invalid data type for 'Pass'"},
      {"Pass as a DWORD of 8 bytes", k_product_key, k_unlock_code, REG_DWORD, "\1\0\0\0\0\0\0\0"s,
       unlock_code_outcome, "Failed to get data for 'Pass'"},
      {"Pass as a QWORD", k_product_key, k_unlock_code, REG_QWORD, "\1\0\0\0\0\0\0\0"s, unlock_code_outcome,
       "Failed to get data for 'Pass'"},
      {"Pass as a plain DWORD", k_product_key, k_unlock_code, REG_DWORD, "\1\0\0\0"s, unlock_code_outcome,
       "reads 1"},

      {"Raport as text", k_product_key, k_report_to_file, REG_SZ, "1\0"s, report_to_file_outcome,
       "Invalid data type for 'Raport'"},
      {"Raport as 4 bytes of binary", k_product_key, k_report_to_file, REG_BINARY, "\1\0\0\0"s,
       report_to_file_outcome, "Invalid data type for 'Raport'"},
      {"Raport as an empty DWORD", k_product_key, k_report_to_file, REG_DWORD, "", report_to_file_outcome,
       "Invalid data type for 'Raport'"},
      {"Raport as a DWORD of 8 bytes", k_product_key, k_report_to_file, REG_DWORD, std::string(8, '\0'),
       report_to_file_outcome, "Failed to get data for 'Raport'"},
      {"Raport as a long text", k_product_key, k_report_to_file, REG_SZ, long_name + '\0',
       report_to_file_outcome, "Failed to get data for 'Raport'"},

      {"Raport_plik as a DWORD", k_product_key, k_report_file_name, REG_DWORD, "\1\0\0\0"s,
       report_file_name_outcome, "Invalid data type for 'Raport_plik'"},
      {"Raport_plik as binary text", k_product_key, k_report_file_name, REG_BINARY, "raport.txt\0"s,
       report_file_name_outcome, "Invalid data type for 'Raport_plik'"},
      {"Raport_plik as a list of texts", k_product_key, k_report_file_name, REG_MULTI_SZ, "raport.txt\0\0"s,
       report_file_name_outcome, "Invalid data type for 'Raport_plik'"},
      {"Raport_plik empty, no NUL either", k_product_key, k_report_file_name, REG_SZ, "",
       report_file_name_outcome, "reads "},
      {"Raport_plik without its NUL", k_product_key, k_report_file_name, REG_SZ, "raport.txt",
       report_file_name_outcome, "reads raport.txt"},
      {"Raport_plik of 60,000 characters", k_product_key, k_report_file_name, REG_SZ, long_name + '\0',
       report_file_name_outcome, "reads " + long_name},

      {"Tarnwell as a DWORD", k_run_key, k_autostart, REG_DWORD, "\1\0\0\0"s, autostart_outcome,
       "Invalid data type for 'Tarnwell'"},
      {"Tarnwell as binary holding the path", k_run_key, k_autostart, REG_BINARY, path + '\0',
       autostart_outcome, "Invalid data type for 'Tarnwell'"},
      {"Tarnwell empty, no NUL either", k_run_key, k_autostart, REG_SZ, "", autostart_outcome, "reads off"},
      {"Tarnwell the path without its NUL", k_run_key, k_autostart, REG_SZ, path, autostart_outcome,
       "reads on"},
      {"Tarnwell the path and more after a NUL", k_run_key, k_autostart, REG_SZ, path + "\0 --x\0"s,
       autostart_outcome, "reads on"},
      {"Tarnwell of 60,000 characters", k_run_key, k_autostart, REG_SZ, long_name + '\0', autostart_outcome,
       "reads off"},
  };
  for (const Case& c : cases) {
    RegDeleteTreeA(HKEY_CURRENT_USER, k_maker_key);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, k_run_key, k_autostart);
    test_support::put_value(c.key, c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}

TEST_F(RegistryFaultsTest, TextOfAnOddNumberOfBytesWrittenWideReadsItsWholeCharacters) {
  // "raport.txt" and half of a character more.
  put_wide_text(k_product_key, k_report_file_name, L"raport.txtx", 21);
  EXPECT_EQ(report_file_name_outcome(), "reads raport.txt");
  // Without a NUL, of a single byte: nothing whole.
  put_wide_text(k_product_key, k_report_file_name, L"r", 1);
  EXPECT_EQ(report_file_name_outcome(), "reads ");
  put_wide_text(k_product_key, k_unlock_code, L"12", 5);
  EXPECT_EQ(unlock_code_outcome(), "Invalid data type for 'Pass'");
}

// Where a value is expected there is a key of that name: the value is
// absent, and each read takes it as such.
TEST_F(RegistryFaultsTest, AKeyNamedLikeAValueIsNoValue) {
  for (const std::string& key :
       {std::string(k_product_key) + "\\" + k_unlock_code, std::string(k_product_key) + "\\" + k_password,
        std::string(k_product_key) + "\\" + k_report_to_file,
        std::string(k_product_key) + "\\" + k_report_file_name, std::string(k_days_key) + "\\00",
        std::string(k_run_key) + "\\" + k_autostart}) {
    test_support::put_dword(key.c_str(), "x", 1);
  }
  test_support::put_time(k_days_key, "10", 0.5);
  EXPECT_FALSE(password_is_set());
  EXPECT_EQ(report_to_file_outcome(), "reads nothing");
  EXPECT_EQ(report_file_name_outcome(), "reads nothing");
  EXPECT_EQ(autostart_outcome(), "reads off");
  WeekSchedule schedule{};
  load_schedule(schedule);
  EXPECT_EQ(schedule[0].start, k_default_day_window.start) << "a day with only its end stored";
  EXPECT_EQ(schedule[0].end, k_default_day_window.end);
  ensure_unlock_code();
  const auto code = test_support::stored_value(k_product_key, k_unlock_code);
  ASSERT_TRUE(code) << "the unlock code is made beside the key of its name";
  EXPECT_EQ(code->type, DWORD{REG_DWORD});
  EXPECT_TRUE(notices_.empty());
  RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(k_run_key) + "\\" + k_autostart).c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(k_run_key) + "\\" + k_autostart).c_str());
}

// A key given a security descriptor that lets nobody in (or only read),
// restored afterwards through a handle opened before.
class LockedKey {
 public:
  LockedKey(const char* path, const char* dacl) {
    EXPECT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
        ERROR_SUCCESS);
    DWORD size = 0;
    RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
    original_.resize(size);
    EXPECT_EQ(RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data(), &size), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR locked = nullptr;
    EXPECT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorA(dacl, SDDL_REVISION_1, &locked, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, locked), ERROR_SUCCESS);
    LocalFree(locked);
  }
  ~LockedKey() {
    RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, original_.data());
    RegCloseKey(key_);
  }
  LockedKey(const LockedKey&) = delete;
  LockedKey& operator=(const LockedKey&) = delete;

 private:
  HKEY key_ = nullptr;
  std::vector<BYTE> original_;
};

constexpr const char* k_nobody = "D:(D;;KA;;;WD)";
constexpr const char* k_read_only = "D:(A;;KR;;;WD)";

TEST_F(RegistryFaultsTest, AProductKeyThatCannotBeOpenedStopsTheStartAndHoldsNoSettings) {
  for (const char* dacl : {k_nobody, k_read_only}) {
    RegDeleteTreeA(HKEY_CURRENT_USER, k_maker_key);
    test_support::put_dword(k_product_key, k_unlock_code, 1);
    test_support::put_text(k_product_key, k_password, "dawne");
    test_support::put_dword(k_product_key, k_report_to_file, 0);
    {
      const LockedKey locked(k_product_key, dacl);
      ASSERT_FALSE(RegistryKey::open(k_product_key).is_open()) << dacl << ": the lock did not hold";
      // The start ends with the wrapper's message, as for a key that cannot
      // be created: the code cannot be read, so none is made either.
      EXPECT_EQ(unlock_code_outcome(), "Failed to set data for 'Pass'") << dacl;
      EXPECT_FALSE(password_is_set()) << dacl;
      EXPECT_EQ(outcome([] {
                  read_password();
                  return std::string("a password");
                }),
                "Failed to get data for 'UserPass'")
          << dacl;
      EXPECT_FALSE(password_matches("dawne")) << dacl;
      EXPECT_EQ(report_to_file_outcome(), "reads nothing") << dacl;
      save_settings(false, true, "inny.txt", WeekSchedule{});
      EXPECT_EQ(notices_, std::vector<std::wstring>{L"Problem z zapisem rejestru!"}) << dacl;
      notices_.clear();
    }
    EXPECT_EQ(test_support::stored_value(k_product_key, k_report_to_file)->bytes,
              (std::vector<std::uint8_t>{0, 0, 0, 0}))
        << dacl << ": nothing was written";
    EXPECT_EQ(unlock_code_outcome(), "reads 1") << dacl << ": with access back the next start runs";
  }
}

TEST_F(RegistryFaultsTest, ADaysKeyThatCannotBeOpenedGivesTheDefaultsAndRefusesTheSave) {
  for (const char* dacl : {k_nobody, k_read_only}) {
    RegDeleteTreeA(HKEY_CURRENT_USER, k_maker_key);
    test_support::put_time(k_days_key, "00", 0.5);
    test_support::put_time(k_days_key, "10", 0.75);
    const LockedKey locked(k_days_key, dacl);
    WeekSchedule schedule{};
    load_schedule(schedule);
    for (int day = 0; day < 7; ++day) {
      EXPECT_EQ(schedule[day].start, k_default_day_window.start) << dacl << ", day " << day;
      EXPECT_EQ(schedule[day].end, k_default_day_window.end) << dacl << ", day " << day;
    }
    EXPECT_TRUE(notices_.empty()) << dacl;
    save_settings(false, true, "raport.txt", schedule);
    EXPECT_EQ(notices_, std::vector<std::wstring>{L"Problem z zapisem rejestru!"}) << dacl;
    EXPECT_TRUE(test_support::stored_value(k_product_key, k_report_to_file))
        << dacl << ": the steps before stay";
    notices_.clear();
  }
}

TEST_F(RegistryFaultsTest, ARunKeyThatCannotBeOpenedReadsAsOffAndRefusesOnlyTurningItOn) {
  for (const char* dacl : {k_nobody, k_read_only}) {
    RegDeleteTreeA(HKEY_CURRENT_USER, k_maker_key);
    test_support::put_text(k_run_key, k_autostart, '"' + program_path() + '"');
    const LockedKey locked(k_run_key, dacl);
    EXPECT_EQ(autostart_outcome(), "reads off") << dacl;
    EXPECT_EQ(outcome([] {
                write_autostart(true);
                return std::string("written");
              }),
              "Failed to set data for 'Tarnwell'")
        << dacl;
    save_settings(false, true, "raport.txt", WeekSchedule{});
    EXPECT_TRUE(notices_.empty()) << dacl
                                  << ": removing an entry from a key that cannot be opened is no error";
    EXPECT_TRUE(test_support::stored_value(k_product_key, k_report_to_file)) << dacl;
    save_settings(true, true, "raport.txt", WeekSchedule{});
    EXPECT_EQ(notices_, std::vector<std::wstring>{L"Problem z zapisem rejestru!"}) << dacl;
    notices_.clear();
  }
}

}  // namespace
}  // namespace ostrand
