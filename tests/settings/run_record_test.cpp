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
  FileDigest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(0xA0 + i);
  for (const ListFileStamp& stamp :
       {ListFileStamp{true, 42, 0x01DB012389ABCDEF, digest}, ListFileStamp{true, 42, 0x01DB012389ABCDEF, {}},
        ListFileStamp{true, 0, 7, {}}, ListFileStamp{}}) {
    write_list_stamp(file, stamp);
    EXPECT_EQ(read_list_stamp(file), stamp);
  }
  put_text(k_list_stamps_key, file.c_str(), "42");
  EXPECT_FALSE(read_list_stamp(file));
}

// A report file that could not be written is remembered, from when to when,
// until a write succeeds; a damaged value is none.
TEST_F(RunRecordTest, AnUnsavedReportReadsBackUntilCleared) {
  EXPECT_FALSE(read_unsaved_report());
  const UnsavedReport unsaved{{0x89ABCDEF, 0x01DB0123}, {0x89ABCDFF, 0x01DB0124}};
  mark_report_unsaved(unsaved);
  const std::optional<UnsavedReport> read = read_unsaved_report();
  ASSERT_TRUE(read);
  EXPECT_EQ(CompareFileTime(&read->from, &unsaved.from), 0);
  EXPECT_EQ(CompareFileTime(&read->to, &unsaved.to), 0);
  clear_unsaved_report();
  EXPECT_FALSE(read_unsaved_report());
  put_text(k_product_key, registry_names::k_report_unsaved, "wczoraj");
  EXPECT_FALSE(read_unsaved_report());
}

// Same content is told by the digests where both looks have one: a list
// changed in place with size and time kept is not the same, one rewritten
// with the same bytes is.
TEST(SameListContent, ComparesDigestsWhereBothHaveOneElseSizeAndTime) {
  FileDigest one{};
  FileDigest other{};
  other[31] = 1;
  struct Case {
    const char* what;
    ListFileStamp a;
    ListFileStamp b;
    bool same;
  };
  const Case cases[] = {
      {"changed in place, size and time kept", {true, 10, 5, one}, {true, 10, 5, other}, false},
      {"rewritten with the same bytes", {true, 10, 5, one}, {true, 10, 9, one}, true},
      {"an older record without a digest, same size and time", {true, 10, 5, {}}, {true, 10, 5, one}, true},
      {"an older record without a digest, another time", {true, 10, 5, {}}, {true, 10, 6, one}, false},
      {"removed", {true, 10, 5, one}, {}, false},
      {"both missing", {}, {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(same_list_content(c.a, c.b), c.same) << c.what;
}

}  // namespace
}  // namespace ostrand::test_support
