// The list editor: the clean-up of edited lines (a table), the sort, and
// the editor in the settings window loading, saving and rebuilding the
// FilterSet, with its failure cases.
#include "ui/list_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace ostrand::test_support {
namespace {

TEST(NormaliseEntry, KeepsTheFirstWordOfTheFirst255Characters) {
  const std::string long_word(300, 'w');
  const std::string spaces_then_word = std::string(300, ' ') + "word";
  const std::string word_at_the_edge = std::string(250, ' ') + "abcdefghij";
  struct Case {
    std::string line;
    std::optional<std::string> entry;
  } const cases[] = {
      {"foo", "foo"},
      {"  foo", "foo"},    // leading spaces skipped
      {"bar baz", "bar"},  // only the first word
      {"  bar  baz  ", "bar"},
      {"", std::nullopt},       // an empty line is dropped
      {"     ", std::nullopt},  // so is a line of spaces
      {"Foo", "foo"},           // A to Z lowered: hosts and titles are judged lowered
      {"WWW.Example.COM/X", "www.example.com/x"},
      {"\xAFONA", "\xAFona"},  // only A to Z: the 8-bit capital Ż stays
      {"[@Z]^", "[@z]^"},      // the bytes around A and Z stay
      {"\tfoo bar", "\tfoo"},  // only 0x20 counts as a space
      {"a\tb", "a\tb"},
      {"\nfoo", std::nullopt},  // a line feed first is no entry
      {"x\ny z", "x\ny"},
      {"za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9", "za\xBF\xF3\xB3\xE6"},  // 8-bit letters stay bytes
      {long_word, std::string(255, 'w')},                           // cut to 255 characters
      {spaces_then_word, std::nullopt},                             // the first 255 hold spaces only
      {word_at_the_edge, "abcde"},                                  // cut before the word ends
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalise_entry(c.line), c.entry) << '"' << c.line << '"';
  }
}

TEST(NormaliseEntries, DropsLinesInPlaceAndKeepsDuplicates) {
  std::vector<std::string> lines{"", "a b", "", "", "a", "  c", " ", "a"};
  normalise_entries(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "a", "c", "a"}));
}

TEST(CheckTypedEntries, ReducesSiteAddressesToHostsAndRefusesTheFirstBadLine) {
  struct Case {
    std::vector<std::string> lines;
    bool site_list;
    std::vector<std::string> entries;
    std::vector<std::string> kept_hosts;  // the hosts reduced from an address
    std::optional<std::string> refused;
    bool refused_as_address;
  } const cases[] = {
      {{"  kot  ", "", "   ", "Pies"}, false, {"kot", "pies"}, {}, std::nullopt, false},
      {{"kot", "strona z grami", "pies"}, false, {"kot"}, {}, "strona z grami", false},
      {{"  gry  online "}, true, {}, {}, "gry  online", false},
      // A site is kept without its "www.", so that the bare domain and the
      // other subdomains are covered too; a name with no dot left keeps it.
      {{"https://www.Kasyno.pl/gry", "kasyno.pl"},
       true,
       {"kasyno.pl", "kasyno.pl"},
       {"kasyno.pl"},
       std::nullopt,
       false},
      {{"www.szkola.edu.pl", "www.pl", "wwwgry.pl"},
       true,
       {"szkola.edu.pl", "www.pl", "wwwgry.pl"},
       {"szkola.edu.pl"},
       std::nullopt,
       false},
      {{"www.gry.pl"}, false, {"www.gry.pl"}, {}, std::nullopt, false},
      {{"http://ktos@gry.example:8080/?a=1"}, true, {"gry.example"}, {"gry.example"}, std::nullopt, false},
      {{"https://www.kasyno.pl/gry"}, false, {"https://www.kasyno.pl/gry"}, {}, std::nullopt, false},
      {{"ok.pl", "zly adres?"}, true, {"ok.pl"}, {}, "zly adres?", false},
      {{"ok.pl", "gry#", "x.pl"}, true, {"ok.pl"}, {}, "gry#", true},
  };
  for (const Case& c : cases) {
    const TypedEntries typed = check_typed_entries(c.lines, c.site_list);
    const std::string name = c.lines.back();
    EXPECT_EQ(typed.entries, c.entries) << name;
    std::vector<std::string> hosts;
    for (const KeptHost& kept : typed.kept_hosts) hosts.push_back(kept.host);
    EXPECT_EQ(hosts, c.kept_hosts) << name;
    EXPECT_EQ(typed.refused, c.refused) << name;
    EXPECT_EQ(typed.refused_as_address, c.refused_as_address) << name;
  }
}

TEST(SortEntries, AscendingIgnoringCase) {
  std::vector<std::string> entries{"b", "A", "c", "a", "B"};
  sort_entries(entries);
  ASSERT_EQ(entries.size(), 5u);
  for (const std::size_t i : {0u, 1u}) EXPECT_TRUE(entries[i] == "a" || entries[i] == "A") << entries[i];
  for (const std::size_t i : {2u, 3u}) EXPECT_TRUE(entries[i] == "b" || entries[i] == "B") << entries[i];
  EXPECT_EQ(entries[4], "c");
}

TEST(SortEntries, PolishLettersFollowTheirBaseLetters) {
  if (GetACP() != 1250) GTEST_SKIP() << "needs the Polish code page 1250";
  // ż, z, ą, b, a in code page 1250.
  std::vector<std::string> entries{"\xBF", "z", "\xB9", "b", "a"};
  sort_entries(entries);
  EXPECT_EQ(entries, (std::vector<std::string>{"a", "\xB9", "b", "z", "\xBF"}));
}

class ListEditorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    write_list("bad_keywords", "2\r\nxxx\r\nsex\r\n");
    write_list("good_keywords", "1\r\nsussex\r\n");
  }
  std::vector<std::string> shown() { return form2().keys_list.lines(); }
  static constexpr int k_good_keywords = 0;
  static constexpr int k_bad_keywords = 1;
  static constexpr int k_bad_user_sites = 3;
};

TEST_F(ListEditorTest, SelectingAListShowsItsEntriesWithoutTheCountLine) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  EXPECT_EQ(form2().lists_list.item_index(), k_bad_keywords);
  EXPECT_EQ(form2().keys_list.text(), "xxx\r\nsex\r\n");
  click_list_item(form2().lists_list, k_good_keywords);
  EXPECT_EQ(shown(), std::vector<std::string>{"sussex"}) << "unsaved edits are discarded without asking";
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ListEditorTest, SavingCleansSortsCountsAndWritesWithCrLf) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  form2().keys_list.set_text("  foo\r\nbar  \r\n\r\nFoo\r\n");
  click(form2().save_list_file);
  const std::string written = read_file("lists/bad_keywords");
  EXPECT_EQ(written, "3\r\nbar\r\nfoo\r\nfoo\r\n");
  EXPECT_EQ(form2().keys_list.text(), written.substr(3)) << "the editor shows the saved entries";
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ListEditorTest, DuplicatesStayAndAreCounted) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  form2().keys_list.set_text("kot\r\nkot\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_keywords"), "2\r\nkot\r\nkot\r\n");
}

TEST_F(ListEditorTest, AnEmptiedListIsSavedAsTheCountLineAlone) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  form2().keys_list.set_text("");
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_keywords"), "0\r\n");
}

TEST_F(ListEditorTest, SavingWithNoListSelectedDoesNothing) {
  start_program();
  form2().keys_list.set_text("nic\r\n");
  click(form2().save_list_file);
  EXPECT_FALSE(std::filesystem::exists(directory() / "lists" / "bad_user_sites"));
  EXPECT_EQ(read_file("lists/bad_keywords"), "2\r\nxxx\r\nsex\r\n");
  EXPECT_TRUE(form1().check_ies_timer.enabled()) << "monitoring is not interrupted";
  EXPECT_TRUE(notices_.empty());
}

// A list that cannot be opened leaves nothing of the list shown before it
// that a save could write into its file.
TEST_F(ListEditorTest, AListThatCannotBeOpenedIsToldAndTheEditorHoldsNothingOfThePreviousOne) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  click_list_item(form2().lists_list, k_bad_user_sites);  // no such file
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Błąd otwarcia pliku"});
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(form2().lists_list.item_index(), k_bad_user_sites) << "a missing list may be started afresh";
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_user_sites"), "0\r\n") << "no black-list entry reached it";

  click_list_item(form2().lists_list, k_bad_keywords);
  // Another program holds the white list open without sharing it.
  const HANDLE held =
      CreateFileA("lists\\good_keywords", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  click_list_item(form2().lists_list, k_good_keywords);
  CloseHandle(held);
  EXPECT_EQ(notices_.size(), 2u);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(form2().lists_list.item_index(), -1) << "entries nobody has seen cannot be replaced";
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/good_keywords"), "1\r\nsussex\r\n");
  EXPECT_EQ(read_file("lists/bad_keywords"), "2\r\nxxx\r\nsex\r\n");
}

TEST_F(ListEditorTest, ASavedListActsAtOnceAndTheTimerFollowsTheCheckBox) {
  start_program();
  retype(form2().porn_key, "zly.example");
  click(form2().check_porn_key);
  ASSERT_EQ(form2().type.caption(), L"Normalny.");

  click_list_item(form2().lists_list, k_bad_user_sites);  // missing: shows the box
  form2().keys_list.set_text("zly.example\r\n");
  click(form2().save_list_file);
  EXPECT_TRUE(form1().check_ies_timer.enabled());
  click(form2().check_porn_key);
  EXPECT_EQ(form2().type.caption(), L"Zakazany!");

  click(form2().enable_check);  // unticked, not saved
  form2().keys_list.set_text("");
  click(form2().save_list_file);
  EXPECT_FALSE(form1().check_ies_timer.enabled());
  click(form2().check_porn_key);
  EXPECT_EQ(form2().type.caption(), L"Normalny.");
}

TEST_F(ListEditorTest, AnEntryTypedInCapitalsIsSavedLoweredAndActs) {
  start_program();
  click_list_item(form2().lists_list, k_bad_user_sites);  // missing: shows the box
  form2().keys_list.set_text("Zly.Example.COM\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_user_sites"), "1\r\nzly.example.com\r\n");
  EXPECT_EQ(shown(), std::vector<std::string>{"zly.example.com"});
  retype(form2().porn_key, "http://ZLY.example.com/");
  click(form2().check_porn_key);
  EXPECT_EQ(form2().type.caption(), L"Zakazany!");
}

TEST_F(ListEditorTest, AnAddressIsSavedAsItsHostWithANoteAndTheAddressTestAgrees) {
  start_program();
  click_list_item(form2().lists_list, k_bad_user_sites);  // missing: shows the box
  notices_.clear();
  form2().keys_list.set_text("https://www.Kasyno.pl/gry\r\nhazard.example\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(read_file("lists/bad_user_sites"), "2\r\nhazard.example\r\nkasyno.pl\r\n");
  EXPECT_EQ(shown(), (std::vector<std::string>{"hazard.example", "kasyno.pl"}));
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Z adresów zapisano tylko nazwę strony:\n"
                                                L"https://www.Kasyno.pl/gry jako kasyno.pl"});
  // The site itself, and without its "www." too.
  for (const char* address : {"https://www.Kasyno.pl/gry", "kasyno.pl", "http://m.kasyno.pl/"}) {
    retype(form2().porn_key, address);
    click(form2().check_porn_key);
    EXPECT_EQ(form2().type.caption(), L"Zakazany!") << address;
  }
}

// Of a line of several words only the first would be kept: the save stops
// and says so, and the parent's text stays for correcting.
TEST_F(ListEditorTest, ALineOfSeveralWordsStopsTheSaveWithAMessage) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  form2().keys_list.set_text("kasyno\r\nstrona z grami\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(notices_,
            std::vector<std::wstring>{L"Wiersz \u201Estrona z grami\u201D ma więcej niż jedno słowo. "
                                      L"Wpisz w każdym wierszu jedno słowo lub adres. "
                                      L"Lista nie została zapisana."});
  EXPECT_EQ(read_file("lists/bad_keywords"), "2\r\nxxx\r\nsex\r\n");
  EXPECT_EQ(form2().keys_list.text(), "kasyno\r\nstrona z grami\r\n");
  EXPECT_TRUE(form1().check_ies_timer.enabled()) << "monitoring is not interrupted";

  click_list_item(form2().lists_list, k_bad_user_sites);  // missing: shows the box
  notices_.clear();
  form2().keys_list.set_text("gry#\r\n");
  click(form2().save_list_file);
  EXPECT_EQ(notices_,
            std::vector<std::wstring>{L"Wiersz \u201Egry#\u201D nie jest adresem strony. "
                                      L"Wpisz adres, np. www.przyklad.pl. Lista nie została zapisana."});
  EXPECT_FALSE(std::filesystem::exists(directory() / "lists" / "bad_user_sites")) << "nothing written";
}

// A save that fails still rebuilds the FilterSet from the files as they
// are and gives monitoring back to "Włącz monitor", and says the list was
// not saved.
TEST_F(ListEditorTest, AFailedSaveIsToldAndTheFilterFollowsTheFilesAndTheCheckBox) {
  start_program();
  click_list_item(form2().lists_list, k_bad_keywords);
  write_list("bad_user_sites", "1\r\nzly.example\r\n");  // changed since the lists were loaded
  const auto save_while_held = [&] {
    // Another program holds the file open without sharing it.
    const HANDLE held =
        CreateFileA("lists\\bad_keywords", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    click(form2().save_list_file);
    CloseHandle(held);
  };
  form2().keys_list.set_text("b\r\na\r\n");
  save_while_held();
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Lista niezapisana!"});
  EXPECT_EQ(form2().keys_list.text(), "a\r\nb\r\n") << "the editor already shows the sorted entries";
  EXPECT_EQ(read_file("lists/bad_keywords"), "2\r\nxxx\r\nsex\r\n") << "the file keeps its content";
  EXPECT_TRUE(form1().check_ies_timer.enabled()) << "monitoring is back, as the ticked box says";
  retype(form2().porn_key, "zly.example");
  click(form2().check_porn_key);
  EXPECT_EQ(form2().type.caption(), L"Zakazany!") << "rebuilt from the files as they are";

  click(form2().enable_check);  // unticked, not saved
  save_while_held();
  EXPECT_EQ(notices_.size(), 2u);
  EXPECT_FALSE(form1().check_ies_timer.enabled()) << "the unticked box keeps it off";
}

TEST_F(ListEditorTest, AMissingListsFolderIsToldOnSaveAndTheFilterHasNoLists) {
  start_program();
  retype(form2().porn_key, "xxx.example");
  click(form2().check_porn_key);
  ASSERT_EQ(form2().type.caption(), L"Zakazany!");
  click_list_item(form2().lists_list, k_bad_keywords);
  std::filesystem::remove_all(directory() / "lists");
  click(form2().save_list_file);
  EXPECT_EQ(notices_, std::vector<std::wstring>{L"Lista niezapisana!"});
  EXPECT_TRUE(form1().check_ies_timer.enabled());
  click(form2().check_porn_key);
  EXPECT_EQ(form2().type.caption(), L"Normalny.") << "the lists are gone from the folder, so from the filter";
}

}  // namespace
}  // namespace ostrand::test_support
