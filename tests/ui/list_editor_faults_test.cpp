// The list editor against damaged and protected list files: a list that
// cannot be written is told and left as it was, and a list holding NULs or
// lines of a megabyte is shown as the filter reads it, at once, so that a
// save cannot silently drop the entries behind a NUL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "filter/word_list.h"
#include "tests/ui/ui_test_support.h"
#include "ui/list_editor.h"

namespace ostrand::test_support {
namespace {

constexpr int k_bad_keywords = 1;

using Lines = std::vector<std::string>;

// The entries the filter takes from a word-list file.
Lines entries_of(const std::string& file) {
  const keywords list = load_word_list(file);
  Lines entries;
  for (std::size_t i = 0; i < list.size(); ++i) entries.emplace_back(list[i]);
  return entries;
}

class ListEditorFaultsTest : public UiTest {
 protected:
  void TearDown() override {
    // A read-only file left behind would keep the test's folder.
    SetFileAttributesA("lists\\bad_keywords", FILE_ATTRIBUTE_NORMAL);
    UiTest::TearDown();
  }
  Lines shown() { return form2().keys_list.lines(); }
  std::string judged(const std::string& address) {
    retype(form2().porn_key, address);
    click(form2().check_porn_key);
    const std::wstring caption = form2().type.caption();
    return std::string(caption.begin(), caption.end());
  }
};

TEST_F(ListEditorFaultsTest, SavingIntoAReadOnlyListIsToldAndLeavesTheFileAsItWas) {
  const std::string content = "2\r\nxxx\r\nsex\r\n";
  write_list("bad_keywords", content);
  ASSERT_TRUE(SetFileAttributesA("lists\\bad_keywords", FILE_ATTRIBUTE_READONLY));
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  ASSERT_EQ(shown(), (Lines{"xxx", "sex"}));

  form2().keys_list.set_text("nowe\r\nxxx\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Lista niezapisana!"});
  EXPECT_EQ(read_file("lists/bad_keywords"), content) << "the read-only list was written";
  EXPECT_EQ(GetFileAttributesA("lists\\bad_keywords") & FILE_ATTRIBUTE_READONLY,
            DWORD{FILE_ATTRIBUTE_READONLY});
  EXPECT_EQ(shown(), (Lines{"nowe", "xxx"})) << "the editor keeps what was typed, sorted";
  EXPECT_TRUE(form1().check_ies_timer.enabled()) << "monitoring is back, as the ticked box says";
  EXPECT_EQ(judged("sex.example"), "Zakazany!") << "the filter still holds the file's entries";
  EXPECT_EQ(judged("nowe.example"), "Normalny.") << "an entry that was not saved does not act";
}

TEST_F(ListEditorFaultsTest, ASaveThatRunsOutOfDiskLeavesTheOldListWholeAndIsTold) {
  const std::string content = "2\r\nxxx\r\nsex\r\n";
  write_list("bad_keywords", content);
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  ASSERT_EQ(shown(), (Lines{"xxx", "sex"}));

  // The disk fills after a few bytes of the new list.
  set_list_write_limit(5);
  form2().keys_list.set_text("nowe\r\nxxx\r\nsex\r\n");
  click(form2().save_list_file);
  set_list_write_limit(std::nullopt);
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Lista niezapisana!"});
  EXPECT_EQ(read_file("lists/bad_keywords"), content) << "the old list was not kept whole";
  for (const auto& entry : std::filesystem::directory_iterator("lists")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("lst"))
        << "a half-written file was left behind: " << entry.path();
  }
  EXPECT_EQ(judged("sex.example"), "Zakazany!") << "the filter still holds the file's entries";

  // With room again, the same save replaces the list.
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_keywords"), "3\r\nnowe\r\nsex\r\nxxx\r\n");
}

// Each damaged list: what the editor shows is what the filter takes from
// the file, and saving it unchanged keeps every one of those entries.
TEST_F(ListEditorFaultsTest, ADamagedListShowsTheEntriesTheFilterTakesFromIt) {
  const std::string megabyte(1 << 20, 'm');
  struct Case {
    const char* what;
    std::string content;
    Lines shown;
  };
  const Case cases[] = {
      {"a NUL inside an entry", std::string("3\r\nfoo\0bar\r\nbaz\r\nqux\r\n", 22),
       Lines{"foo", "baz", "qux"}},
      {"a NUL in the count line", std::string("2\0x\r\nfoo\r\nbaz\r\n", 15), Lines{"foo", "baz"}},
      {"an entry that is a NUL", std::string("3\r\nfoo\r\n\0\r\nbaz\r\n", 16), Lines{"foo", "", "baz"}},
      {"only NULs", std::string(4096, '\0'), Lines{}},
      // Shown as the 255 characters a save keeps, and in a moment: the
      // wrapped megabyte held the window for minutes.
      {"an entry of a megabyte without a line end", "2\r\nfoo\r\n" + megabyte,
       Lines{"foo", std::string(255, 'm')}},
      {"a line of 300 characters among the entries", "3\r\nfoo\r\n" + std::string(300, 'l') + "\r\nbaz\r\n",
       Lines{"foo", std::string(255, 'l'), "baz"}},
  };
  for (const Case& c : cases) {
    write_list("bad_keywords", c.content);
    if (Form2 == nullptr) start_program();
    notices_.clear();
    click_list_item(form2().lists_list, k_bad_keywords);
    EXPECT_TRUE(notices_.empty()) << c.what;
    EXPECT_EQ(shown(), c.shown) << c.what;

    const Lines before = entries_of("lists/bad_keywords");
    click(form2().save_list_file);
    EXPECT_TRUE(notices_.empty()) << c.what;
    Lines after = entries_of("lists/bad_keywords");
    for (const std::string& entry : before) {
      // The saved entries are cleaned up: cut to 255 characters, and an
      // empty line is no entry.
      if (entry.empty()) continue;
      EXPECT_NE(std::find(after.begin(), after.end(), entry), after.end())
          << c.what << ": the save lost \"" << entry.substr(0, 40) << "\"";
    }
  }
}

}  // namespace
}  // namespace ostrand::test_support
