// What the registry keeps about the program's runs: the sign of life and
// the clean end read back as written, and damaged values read as no sign of
// life (nothing to report) or as no clean end (the gap is reported), never
// as an error.
#include "settings/run_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings/registry_names.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand::test_support {
namespace {

using registry_names::k_alive_at;
using registry_names::k_ended_cleanly;
using registry_names::k_list_stamps_key;
using registry_names::k_product_key;

bool same(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

class RunRecordTest : public RegistryTest {};

TEST_F(RunRecordTest, ARunReadsBackAsRunningThenAsEndedCleanly) {
  EXPECT_FALSE(read_last_run().alive_at) << "no sign of life before the first run";
  EXPECT_TRUE(read_last_run().ended_cleanly);

  const FILETIME started{0x89ABCDEF, 0x01DB0123};
  mark_running(started);
  LastRun last = read_last_run();
  ASSERT_TRUE(last.alive_at);
  EXPECT_TRUE(same(*last.alive_at, started));
  EXPECT_FALSE(last.ended_cleanly);

  const FILETIME ended{0x89ABCDFF, 0x01DB0123};
  mark_run_ended(ended);
  last = read_last_run();
  ASSERT_TRUE(last.alive_at);
  EXPECT_TRUE(same(*last.alive_at, ended));
  EXPECT_TRUE(last.ended_cleanly);
}

TEST_F(RunRecordTest, DamagedValuesHideNoGap) {
  const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    const char* what;
    DWORD alive_type;
    DWORD alive_size;
    DWORD ended_type;  // REG_NONE: the value is not there
    DWORD ended;
    bool gap_told;
  };
  const Case cases[] = {
      {"a clean end", REG_BINARY, 8, REG_DWORD, 1, false},
      {"no end mark", REG_BINARY, 8, REG_NONE, 0, true},
      {"the end mark as text", REG_BINARY, 8, REG_SZ, 1, true},
      {"the end mark 0", REG_BINARY, 8, REG_DWORD, 0, true},
      // Without a moment there is no gap to tell.
      {"the sign of life too short", REG_BINARY, 7, REG_DWORD, 0, false},
      {"the sign of life as a DWORD", REG_DWORD, 4, REG_DWORD, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_value(k_product_key, k_alive_at, c.alive_type, eight, c.alive_size);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, k_product_key, k_ended_cleanly);
    if (c.ended_type == REG_DWORD) put_dword(k_product_key, k_ended_cleanly, c.ended);
    if (c.ended_type == REG_SZ) put_text(k_product_key, k_ended_cleanly, "1");
    const LastRun last = read_last_run();
    EXPECT_EQ(last.alive_at.has_value() && !last.ended_cleanly, c.gap_told);
  }
}

TEST_F(RunRecordTest, ListStampsReadBackAndDamagedOnesCountAsNone) {
  const std::string file = "C:\\Ostrand\\lists\\bad_keywords";
  EXPECT_FALSE(read_list_stamp(file)) << "nothing recorded before the first run";
  for (const ListFileStamp& stamp :
       {ListFileStamp{true, 42, 0x01DB012389ABCDEF}, ListFileStamp{true, 0, 7}, ListFileStamp{}}) {
    write_list_stamp(file, stamp);
    EXPECT_EQ(read_list_stamp(file), stamp);
  }
  put_text(k_list_stamps_key, file.c_str(), "42");
  EXPECT_FALSE(read_list_stamp(file));
}

}  // namespace
}  // namespace ostrand::test_support
