// The Unicode word list: its file's lines, the lowering of titles in every
// cased script, and the verdict, where a guard clears a word only where it
// covers it.
#include "filter/unicode_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "filter/filter_set.h"
#include "filter/judging.h"
#include "filter/utf8_lower.h"
#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

TEST(Utf8Lower, EveryCasedScriptAndNothingElse) {
  struct Case {
    const char* text;
    const char* lowered;
  };
  const Case cases[] = {
      {"PORNO Video", "porno video"},
      {"ÀÉÎÕÜ ÆÞ ×", "àéîõü æþ ×"},  // the multiplication sign has no case
      {"ŁÓDŹ ŻÓŁW ĄĘŚĆŃ", "łódź żółw ąęśćń"},
      {"ĹĽŇ ŸÿĸŉſĲ", "ĺľň ÿÿĸŉſĳ"},
      {"İSTANBUL Iİ", "istanbul ii"},  // the dotted capital lowers to a plain i
      {"ПОРНО Секс ЁЖИК ЄЇІҐ", "порно секс ёжик єїіґ"},
      {"ΠΟΡΝΟ Άδεια ΈΉΊΌΎΏ ΣΑΣ", "πορνο άδεια έήίόύώ σασ"},
      {"PHIM ĐỊT ẠẢẤẦ", "phim địt ạảấầ"},
      {"色情 エロ 야동 หนังโป๊ سكس", "色情 エロ 야동 หนังโป๊ سكس"},  // no case
      {"\xC3 broken \xE0\xA0 \xED\xA0\x80 \xC0\xAF \xFF", "\xC3 broken \xE0\xA0 \xED\xA0\x80 \xC0\xAF \xFF"},
  };
  std::string out;
  for (const Case& c : cases) {
    utf8_lower(c.text, out);
    EXPECT_EQ(out, c.lowered) << c.text;
  }
  EXPECT_TRUE(well_formed_utf8("порно 色情 😀"));
  for (const char* bad : {"\xC3", "\xE0\xA0", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80", "a\xFF"})
    EXPECT_FALSE(well_formed_utf8(bad)) << bad;
}

TEST(UnicodeWords, FileLinesTable) {
  const UnicodeWords words(
      "\xEF\xBB\xBF# a comment\r\n"
      "ПОРНО\r\n"  // lowered when read
      "\r\n"
      "エロ\n"
      "!イエロー\n"
      "!\n"            // an empty guard is no guard
      "bad\xFFline\n"  // not UTF-8: left out
      "# !ignored\n" +
      std::string(300, 'x') +
      "\n"  // past the line limit: left out
      "色情");
  EXPECT_EQ(words.word_count(), 3u);
  EXPECT_EQ(words.guard_count(), 1u);
  EXPECT_TRUE(words.forbids("порно"));
  EXPECT_TRUE(words.forbids("色情网站"));
  EXPECT_FALSE(words.forbids("badxline"));
  EXPECT_FALSE(words.forbids(std::string(300, 'x')));
  EXPECT_FALSE(UnicodeWords("").forbids("порно"));
  EXPECT_FALSE(UnicodeWords().forbids(""));
}

// Titles in several scripts against a small list: each word found in any
// case, each guard clearing only the occurrence it covers.
TEST(UnicodeWords, TitlesInSeveralScripts) {
  const UnicodeWords words(
      "порно\nсекс\n!секст\nπορνο\nエロ\n!イエロー\n色情\n야동\nหนังโป๊\nسكس\nsikiş\nkhiêu dâm\n");
  struct Case {
    const char* title;
    bool forbidden;
  };
  const Case cases[] = {
      {"Смотреть ПОРНО онлайн - Chromium", true},  // Russian, capitals
      {"Секс і кохання — Mozilla Firefox", true},  // Ukrainian
      {"Секстант — навигационный прибор", false},  // guarded: a sextant
      {"Секстант и секс", true},                   // the second one is not covered
      {"ΠΟΡΝΟ ΒΙΝΤΕΟ", true},                      // Greek
      {"エロ動画", true},                          // Japanese
      {"イエローストーン国立公園", false},         // Yellowstone: guarded
      {"免费色情视频", true},                      // Chinese
      {"야동 모음", true},                         // Korean
      {"ดูหนังโป๊ฟรี", true},                          // Thai
      {"افلام سكس", true},                         // Arabic
      {"SİKİŞ izle", true},                        // Turkish capitals
      {"Phim KHIÊU DÂM", true},                    // Vietnamese
      {"Новости дня — Chromium", false},
      {"Ελληνικά νέα", false},
      {"今日のニュース", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(words.forbids(c.title), c.forbidden) << c.title;
}

// A damaged file never fails the load: each shape gives what the format
// defines, and the other lists still judge.
TEST(UnicodeWords, DamagedFileGivesWhatItsFormatDefines) {
  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte.push_back(static_cast<char>(i));
  struct Case {
    const char* what;
    std::string content;
    bool forbids_porno;
  };
  const Case cases[] = {
      {"every byte value", every_byte, false},  // not UTF-8: no word
      {"a megabyte without a line end", std::string(1 << 20, 'x'), false},
      {"a NUL in the word's line", std::string("\xD0\xBF\xD0\xBE\xD1\x80\0\xD0\xBD\xD0\xBE\n", 11), false},
      {"the word after binary lines", every_byte + "\n\xFF\xFE\n\xD0\xBF\xD0\xBE\xD1\x80\xD0\xBD\xD0\xBE\n",
       true},
      {"only guards", "!\xD0\xBF\xD0\xBE\xD1\x80\xD0\xBD\xD0\xBE\n", false},
  };
  for (const Case& c : cases) {
    test_support::TempFolder lists;
    lists.write("bad_keywords", "1\nzleslowo\n");
    lists.write(k_unicode_words_file, c.content);
    const auto set = load_filter_set(lists.dir());
    EXPECT_EQ(unicode_title_is_forbidden(*set, "\xD0\x9F\xD0\x9E\xD0\xA0\xD0\x9D\xD0\x9E"), c.forbids_porno)
        << c.what;
    EXPECT_TRUE(title_is_forbidden(*set, "zleslowo")) << c.what;
  }
  test_support::TempFolder lists;
  std::filesystem::create_directory(lists.path(k_unicode_words_file));  // a folder
  EXPECT_TRUE(load_filter_set(lists.dir())->unicode_words.empty());
}

TEST(UnicodeWords, LoadedWithTheFilterSet) {
  test_support::TempFolder lists;
  lists.write(k_unicode_words_file, "порно\r\n");
  const auto set = load_filter_set(lists.dir());
  EXPECT_TRUE(unicode_title_is_forbidden(*set, "ПОРНО - Chromium"));
  EXPECT_FALSE(unicode_title_is_forbidden(*set, "Погода - Chromium"));
  EXPECT_FALSE(unicode_title_is_forbidden(*load_filter_set(lists.path("missing")), "порно"));
}

}  // namespace
}  // namespace ostrand
