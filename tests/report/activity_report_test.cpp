#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/report_file.h"
#include "tests/fixtures/fixture_support.h"
#include "tests/report/report_file_test.h"
#include "win/notice.h"

namespace ostrand {
namespace {

using test_support::read_file;
using test_support::TempFolder;
using test_support::write_file;

struct AppendCase {
  const char* text;
  const char* line;
  const char* result;
};

TEST(ReportAppendLine, AppendsAsAMemoDoes) {
  const AppendCase cases[] = {
      {"", "a", "a\r\n"},
      {"x\r\n", "a", "x\r\na\r\n"},
      // A text without a final line break gets one before the line, and
      // then ends without one again.
      {"x", "a", "x\r\na"},
      {"x\r\na", "b", "x\r\na\r\nb"},
      {"x\n", "a", "x\n\r\na"},
      {"x\r", "a", "x\r\r\na"},
      {"x\r\n", "", "x\r\n\r\n"},
  };
  for (const AppendCase& c : cases) {
    InMemoryReport report;
    report.set_text(c.text);
    report.append_line(c.line);
    EXPECT_EQ(report.text(), c.result) << "appending \"" << c.line << "\" to \"" << c.text << "\"";
  }
}

// Several lines as one addition (an entry, written to the file whole) add
// what appending them one by one adds.
TEST(ReportAppendLine, LinesAppendedTogetherAddWhatTheyAddOneByOne) {
  for (const char* text : {"", "x", "x\r\n", "x\r", "x\n", "\r\n"}) {
    InMemoryReport one_by_one;
    one_by_one.set_text(text);
    for (const char* line : {"a", "", "b"}) one_by_one.append_line(line);
    EXPECT_EQ(text + lines_to_append(text, {"a", "", "b"}), one_by_one.text()) << "after \"" << text << "\"";
  }
}

SYSTEMTIME moment(int h, int m, int s, int ms) {
  SYSTEMTIME t{};
  t.wYear = 2024;
  t.wMonth = 3;
  t.wDay = 5;
  t.wDayOfWeek = 2;
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(m);
  t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

// The regional texts, asked of the platform: Wine's formats may differ
// from those of Windows.
std::string regional_date(const SYSTEMTIME& t) {
  char text[128] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, sizeof text);
  return text;
}
std::string regional_time(const SYSTEMTIME& t) {
  char text[128] = {};
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, sizeof text);
  return text;
}

TEST(ReportDateTimeText, IsTheRegionalShortDateAndLongTime) {
  const SYSTEMTIME t = moment(14, 7, 9, 250);
  EXPECT_EQ(report_date_time_text(t), regional_date(t) + " " + regional_time(t));
  EXPECT_NE(regional_time(t).find("07"), std::string::npos) << "minutes in the long time";
  EXPECT_NE(regional_time(t).find("09"), std::string::npos) << "seconds in the long time";
}

TEST(ReportDateTimeText, ExactlyMidnightIsTheDateAlone) {
  // Milliseconds do not count.
  for (const SYSTEMTIME& t : {moment(0, 0, 0, 0), moment(0, 0, 0, 999)}) {
    EXPECT_EQ(report_date_time_text(t), regional_date(t));
  }
  for (const SYSTEMTIME& t : {moment(0, 0, 1, 0), moment(0, 1, 0, 0), moment(1, 0, 0, 0)}) {
    EXPECT_EQ(report_date_time_text(t), regional_date(t) + " " + regional_time(t));
  }
}

TEST(AddReportEntry, AppendsTimeHostAndTitleAsThreeLines) {
  InMemoryReport report;
  const SYSTEMTIME t = moment(14, 7, 9, 0);
  add_report_entry(report, t, "www.example.com", "tytu\xB3 okna");
  add_report_entry(report, t, "second.example", "drugi");
  const std::string when = report_date_time_text(t);
  EXPECT_EQ(report.text(),
            when + "\r\nwww.example.com\r\ntytu\xB3 okna\r\n" + when + "\r\nsecond.example\r\ndrugi\r\n");
}

TEST(AddReportEntry, AfterAHandEditedLastLineTheTextStaysWithoutFinalBreak) {
  InMemoryReport report;
  report.set_text("notatka rodzica");
  const SYSTEMTIME t = moment(8, 0, 0, 0);
  add_report_entry(report, t, "host", "title");
  EXPECT_EQ(report.text(), "notatka rodzica\r\n" + report_date_time_text(t) + "\r\nhost\r\ntitle");
}

class ReportFile : public test_support::ReportFileTest {};

TEST_F(ReportFile, LoadTurnsLoneCrAndLfIntoCrLf) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
      {"\xA3\xF3"
       "d\x9F \xFF\x80",
       "\xA3\xF3"
       "d\x9F \xFF\x80"},
  };
  for (const auto& [content, text] : cases) {
    write_file(file_, content);
    report_.set_text("older text, replaced");
    load_report(report_, file_);
    EXPECT_EQ(report_.text(), text) << "file \"" << content << "\"";
  }
}

TEST_F(ReportFile, LoadOfAMissingFileRaisesCannotOpenFile) {
  report_.set_text("kept");
  try {
    load_report(report_, file_);
    FAIL() << "no error";
  } catch (const ReportFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + file_);
  }
  EXPECT_EQ(report_.text(), "kept");
}

TEST_F(ReportFile, LoadLetsOthersReadButNotWrite) {
  write_file(file_, "entry\r\n");
  {
    // Another program reading the file does not stop the load.
    const HANDLE reader =
        CreateFileA(file_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_NO_THROW(load_report(report_, file_));
    CloseHandle(reader);
    EXPECT_EQ(report_.text(), "entry\r\n");
  }
  {
    // One writing it does: the text could change half-read.
    const HANDLE writer = CreateFileA(file_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_THROW(load_report(report_, file_), ReportFileError);
    CloseHandle(writer);
  }
}

TEST_F(ReportFile, SaveWritesTheWholeTextUnchangedOverALongerFile) {
  write_file(file_, std::string(10'000, 'x'));
  report_.set_text(
      "jeden\r\ndwa\r\n\xA3\xF3"
      "d\x9F");
  EXPECT_TRUE(save_report(report_, true, file_));
  EXPECT_EQ(read_file(file_),
            "jeden\r\ndwa\r\n\xA3\xF3"
            "d\x9F");
  EXPECT_TRUE(notices_.empty());
  EXPECT_TRUE(other_files().empty()) << other_files().front();
}

TEST_F(ReportFile, SaveCreatesAMissingFile) {
  report_.set_text("a\r\n");
  EXPECT_TRUE(save_report(report_, true, file_));
  EXPECT_EQ(read_file(file_), "a\r\n");
}

TEST_F(ReportFile, SaveWithReportingOffLeavesTheFileAlone) {
  report_.set_text("new");
  EXPECT_TRUE(save_report(report_, false, file_));
  EXPECT_FALSE(std::filesystem::exists(file_));
  write_file(file_, "old");
  EXPECT_TRUE(save_report(report_, false, file_));
  EXPECT_EQ(read_file(file_), "old");
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ReportFile, LfFileComesBackWithCrLf) {
  write_file(file_, "a\nb\n");
  load_report(report_, file_);
  ASSERT_TRUE(save_report(report_, true, file_));
  EXPECT_EQ(read_file(file_), "a\r\nb\r\n");
}

TEST_F(ReportFile, SaveIntoAMissingFolderShowsTheNotice) {
  report_.set_text("a");
  EXPECT_FALSE(save_report(report_, true, folder_.path("gone\\raport.txt")));
  EXPECT_EQ(notices_, std::vector<std::wstring>{notice::k_report_not_saved});
}

TEST_F(ReportFile, FailedSaveKeepsTheOldFileWhole) {
  write_file(file_, "older entries\r\n");
  report_.set_text("newer entries\r\n");
  {
    // A read-only report file.
    ASSERT_TRUE(SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(save_report(report_, true, file_));
    SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(read_file(file_), "older entries\r\n");
  }
  {
    // A report file another program holds open without sharing it.
    const HANDLE holder = CreateFileA(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(save_report(report_, true, file_));
    CloseHandle(holder);
    EXPECT_EQ(read_file(file_), "older entries\r\n");
  }
  EXPECT_EQ(notices_, (std::vector<std::wstring>{notice::k_report_not_saved, notice::k_report_not_saved}));
  EXPECT_TRUE(other_files().empty()) << "left behind: " << other_files().front();
}

TEST_F(ReportFile, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  const std::string older = "older entries\r\n";
  const std::string newer = "newer entries, more of them than before\r\n";
  write_file(file_, older);
  report_.set_text(newer);
  set_report_write_limit(newer.size() / 2);
  EXPECT_FALSE(save_report(report_, true, file_));
  EXPECT_FALSE(save_report_at_session_end(report_, true, file_));
  EXPECT_EQ(read_file(file_), older);
  EXPECT_EQ(notices_, std::vector<std::wstring>{notice::k_report_not_saved});
  EXPECT_TRUE(other_files().empty()) << "left behind: " << other_files().front();

  // The same save goes through once the writes do.
  set_report_write_limit(std::nullopt);
  EXPECT_TRUE(save_report(report_, true, file_));
  EXPECT_EQ(read_file(file_), newer);
}

TEST_F(ReportFile, SessionEndSaveShowsNothing) {
  report_.set_text("a\r\n");
  EXPECT_TRUE(save_report_at_session_end(report_, true, file_));
  EXPECT_EQ(read_file(file_), "a\r\n");
  EXPECT_FALSE(save_report_at_session_end(report_, true, folder_.path("gone\\raport.txt")));
  EXPECT_TRUE(save_report_at_session_end(report_, false, folder_.path("gone\\raport.txt")));
  EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace ostrand
