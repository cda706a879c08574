#include "filter/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

std::vector<std::string> entries_of(const keywords& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

TEST(LoadWordList, FileFormatTable) {
  using Entries = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string content;
    Entries expected;
  };
  const Case cases[] = {
      {"count then entries", "2\nsex\nporn\n", {"sex", "porn"}},
      {"lines after the count are ignored", "2\na\nb\nc\nd\ne\n", {"a", "b"}},
      {"CR LF line ends", "2\r\nsex\r\nporn\r\n", {"sex", "porn"}},
      {"a CR elsewhere stays", "1\nse\rx\n", {"se\rx"}},
      {"entries kept exactly as read", "3\n Sex \n\tx\n\n", {" Sex ", "\tx", ""}},
      {"ends right after the count line", "5\n", {}},
      {"count beyond the file", "5\nsex\nporn", {"sex", "porn"}},
      {"count not a number", "many\nsex\n", {}},
      {"negative count", "-2\nsex\n", {}},
      {"sign and white space", "  +1\nsex\n", {"sex"}},
      {"empty file", "", {}},
      {"a NUL ends an entry", std::string("1\nse\0x\n", 7), {"se"}},
      {"long line cut, file ends after it",
       "3\n" + std::string(300, 'x') + "\nporn\n",
       {std::string(255, 'x')}},
  };
  for (const Case& c : cases) {
    test_support::TempFolder lists;
    lists.write("words", c.content);
    EXPECT_EQ(entries_of(load_word_list(lists.path("words"))), c.expected) << c.name;
  }
}

TEST(LoadWordList, MissingFileIsEmptyList) {
  test_support::TempFolder lists;
  EXPECT_TRUE(load_word_list(lists.path("absent")).empty());
}

TEST(ContainsAny, SubstringByteForByte) {
  test_support::TempFolder lists;
  lists.write("words", "2\nsex\nPorn\n");
  const keywords list = load_word_list(lists.path("words"));
  EXPECT_TRUE(contains_any(list, "essex"));
  EXPECT_TRUE(contains_any(list, "sex"));
  EXPECT_FALSE(contains_any(list, "porn"));  // case-sensitive
  EXPECT_FALSE(contains_any(list, "se x"));
  EXPECT_FALSE(contains_any(list, ""));
  EXPECT_FALSE(contains_any(keywords{}, "anything"));
}

TEST(ContainsAny, EmptyEntryOccursEverywhere) {
  test_support::TempFolder lists;
  lists.write("words", "1\n\n");
  const keywords list = load_word_list(lists.path("words"));
  EXPECT_TRUE(contains_any(list, ""));
  EXPECT_TRUE(contains_any(list, "x"));
}

}  // namespace
}  // namespace ostrand
