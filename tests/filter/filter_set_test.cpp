#include "filter/filter_set.h"

#include <gtest/gtest.h>

#include <string>

#include "filter/verdict_reason.h"
#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

// Word-list contents, each "" for a missing file.
struct Lists {
  const char* bad_keywords = "";
  const char* good_keywords = "";
  const char* good_user_sites = "";
  const char* bad_user_sites = "";
  const char* com_list = "";
};

std::unique_ptr<FilterSet> load(const Lists& l) {
  test_support::TempFolder lists;
  auto put = [&](const char* name, const char* content) {
    if (*content) lists.write(name, content);
  };
  put("bad_keywords", l.bad_keywords);
  put("good_keywords", l.good_keywords);
  put("good_user_sites", l.good_user_sites);
  put("bad_user_sites", l.bad_user_sites);
  put("com.list", l.com_list);
  return load_filter_set(lists.dir());
}

TEST(TitleVerdict, GoodKeywordWinsOverBad) {
  const auto set = load({.bad_keywords = "2\nsex\nporn\n", .good_keywords = "1\nessex\n"});
  EXPECT_TRUE(title_is_forbidden(*set, "free porn - internet explorer"));
  EXPECT_FALSE(title_is_forbidden(*set, "porn in essex"));
  EXPECT_FALSE(title_is_forbidden(*set, "weather in essex"));
  EXPECT_FALSE(title_is_forbidden(*set, "homework"));
  EXPECT_FALSE(title_is_forbidden(*set, "FREE PORN"));  // the caller lowers titles
}

TEST(HostVerdict, OrderOfTheLists) {
  const Lists lists{.bad_keywords = "1\nsex\n",
                    .good_keywords = "1\nessex\n",
                    .good_user_sites = "2\nsexshop.pl\nexample.com\n",
                    .bad_user_sites = "1\ngames.pl\n",
                    .com_list = "h\n.com\nh\n#e\n1\nexample.com\n"};
  const auto set = load(lists);
  struct Case {
    const char* host;
    bool forbidden;
    const char* why;
  };
  const Case cases[] = {
      {"sex.pl", true, "bad keyword"},
      {"essex.ac.uk", false, "good keyword clears the keyword test"},
      {"www.sexshop.pl", true, "a bad keyword beats the user's good sites"},
      {"www.example.com", false, "a good user site beats the database"},
      {"games.pl", true, "bad user site"},
      {"www.ample.com", false, "not listed"},
      {"essexgames.pl", true, "a good keyword clears only the keyword test"},
      {"", false, "empty host"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host_is_forbidden(*set, c.host), c.forbidden) << c.host << ": " << c.why;
}

TEST(HostVerdict, DatabaseForbidsWhatNoListClears) {
  const auto set = load({.com_list = "h\n.com\nh\n#e\n1\nexample.com\n"});
  EXPECT_TRUE(host_is_forbidden(*set, "www.example.com"));
  EXPECT_FALSE(host_is_forbidden(*set, "example.org"));
}

TEST(Verdicts, EmptyEntries) {
  EXPECT_TRUE(host_is_forbidden(*load({.bad_keywords = "1\n\n"}), ""));
  EXPECT_TRUE(title_is_forbidden(*load({.bad_keywords = "1\n\n"}), "anything"));
  EXPECT_FALSE(title_is_forbidden(*load({.bad_keywords = "1\n\n", .good_keywords = "1\n\n"}), "porn"));
  EXPECT_TRUE(host_is_forbidden(*load({.bad_user_sites = "1\n\n"}), ""));
  EXPECT_TRUE(host_is_forbidden(*load({.bad_user_sites = "1\n\n"}), "example.org"));
  const auto cleared = load({.good_user_sites = "1\n\n",
                             .bad_user_sites = "1\n\n",
                             .com_list = "h\n.com\nh\n#e\n1\nexample.com\n"});
  EXPECT_FALSE(host_is_forbidden(*cleared, "www.example.com"));
}

TEST(Verdicts, UpperCaseEntryNeverMatchesAHost) {
  const auto set = load({.bad_keywords = "1\nSex\n", .bad_user_sites = "1\nGames.pl\n"});
  EXPECT_FALSE(host_is_forbidden(*set, "sex.games.pl"));
}

TEST(Verdicts, NothingForbiddenWithoutLists) {
  const auto set = load({});
  EXPECT_FALSE(host_is_forbidden(*set, "www.example.com"));
  EXPECT_FALSE(host_is_forbidden(*set, ""));
  EXPECT_FALSE(title_is_forbidden(*set, "porn"));
}

TEST(VerdictReason, NamesTheRuleAndTheEntryThatDecidedAsTheVerdictDoes) {
  const auto set = load({.bad_keywords = "2\nxxx\nsex\n",
                         .good_keywords = "1\nxxxlo\n",
                         .good_user_sites = "1\nszkola.pl\n",
                         .bad_user_sites = "1\ngames.pl\n",
                         .com_list = "h\n.com\nh\n#s\n1\n.hoes.com\n"});
  struct Case {
    const char* host;
    const char* reason;
  } const cases[] = {
      {"www.xxx.pl", "bad keyword xxx"},
      {"sex.szkola.pl", "bad keyword sex"},
      {"www.xxxlo.waw.pl", "no entry; bad keyword xxx outweighed by good keyword xxxlo"},
      {"xxxlo.games.pl", "forbidden site games.pl; bad keyword xxx outweighed by good keyword xxxlo"},
      {"www.szkola.pl", "allowed site szkola.pl"},
      {"m.games.pl", "forbidden site games.pl"},
      {"www.hoes.com", "domain list .hoes.com"},
      {"bootsandshoes.com", "no entry"},
  };
  for (const Case& c : cases) {
    const HostReason reason = explain_host(*set, c.host);
    EXPECT_EQ(describe(reason), c.reason) << c.host;
    EXPECT_EQ(reason.forbidden, host_is_forbidden(*set, c.host)) << c.host;
  }

  const struct {
    const char* title;
    const char* reason;
    bool forbidden;
  } titles[] = {
      {"xxx videos", "bad keyword xxx", true},
      {"xxx liceum - xxxlo warszawa", "bad keyword xxx outweighed by good keyword xxxlo", false},
      {"lekcja biologii", "no entry", false},
  };
  for (const auto& t : titles) {
    const TitleReason reason = explain_title(*set, t.title);
    EXPECT_EQ(describe(reason), t.reason) << t.title;
    EXPECT_EQ(reason.forbidden, t.forbidden) << t.title;
    EXPECT_EQ(reason.forbidden, title_is_forbidden(*set, t.title)) << t.title;
  }
}

}  // namespace
}  // namespace ostrand
