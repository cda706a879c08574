// The default lists shipped in lists/: rebuilt from their sources they come
// out byte for byte the same, and the program's verdicts with them forbid
// the sources' names and none of the domains that must stay allowed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "filter/filter_set.h"
#include "filter/judging.h"
#include "tests/support/temp_folder.h"
#include "tools/ostrand_lists_builder.h"
#include "tools/ostrand_lists_run.h"

namespace ostrand::lists {
namespace {

using ostrand::test_support::TempFolder;

// Relative to this folder, where the tests run.
const std::string k_lists = "../../lists";
const std::string k_sources = k_lists + "/sources";
const std::vector<std::string> k_blocklists = {
    k_sources + "/sinfonietta-pornography-hosts", k_sources + "/clefspeare13-pornhosts-hosts",
    k_sources + "/bigdargon-adult-domains.txt", k_sources + "/shadowwhisperer-adult.txt",
    k_sources + "/tiuxo-porn.txt"};
const std::string k_guard_list = k_sources + "/guarded-by-popular-names.txt";
// Debian's word lists, installed by scripts/setup.
const std::vector<std::string> k_word_lists = {"/usr/share/dict/american-english", "/usr/share/dict/polish",
                                               "/usr/share/dict/ngerman",          "/usr/share/dict/french",
                                               "/usr/share/dict/spanish",          "/usr/share/dict/italian"};
const std::vector<std::string> k_allowed = {k_sources + "/benign/ut1-press-bank-domains.txt",
                                            k_sources + "/must-stay-allowed.txt"};
// The rules of the shipped lists: guarded by default, a substring entry for
// a first label with a strong adult word, a family's name or an agreed
// name with a word of the adult vocabulary, popular names corroborated.
const std::vector<std::string> k_rules = {"--guard-all",
                                          "--adult-words",
                                          k_sources + "/adult-words.txt",
                                          "--keywords",
                                          k_lists + "/bad_keywords",
                                          "--corroborate",
                                          k_sources + "/popular-listed-names.txt",
                                          "--reviewed-adult",
                                          k_sources + "/reviewed-adult-popular-names.txt",
                                          "--good-keywords",
                                          k_lists + "/good_keywords",
                                          "--family-entries",
                                          "5",
                                          "--single-source-families",
                                          "30",
                                          "--agreed-vocabulary",
                                          k_sources + "/adult-vocabulary.txt"};

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The arguments scripts/build-lists gives ostrand-lists.
TEST(ShippedLists, RebuildFromSourcesGivesTheSameFiles) {
  TempFolder dir;
  std::vector<std::string> args = {"--out",           dir.path(),   "--guard-overmatching",
                                   "--check-against", k_allowed[0], "--check-against",
                                   k_allowed[1]};
  for (const std::string& words : k_word_lists) {
    ASSERT_TRUE(std::ifstream(words)) << words << " is missing: run scripts/setup";
    args.insert(args.end(), {"--common-words", words});
  }
  args.insert(args.end(), {"--guard-list", k_guard_list});
  args.insert(args.end(), k_rules.begin(), k_rules.end());
  args.insert(args.end(), k_blocklists.begin(), k_blocklists.end());
  std::FILE* out = std::fopen(dir.path("ostrand-lists.log").c_str(), "w+b");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(run_lists_tool(args, out, out), 0);
  std::fclose(out);
  for (const char* name :
       {"general.list", "com.list", "net.list", "biz.list", "edu.list", "org.list", "info.list"})
    EXPECT_TRUE(read(dir.path(name)) == read(k_lists + "/" + name))
        << name << " differs: run scripts/build-lists";
}

class ShippedVerdicts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { set_ = load_filter_set(k_lists).release(); }
  static void TearDownTestSuite() { delete set_; }
  static FilterSet* set_;
};
FilterSet* ShippedVerdicts::set_ = nullptr;

TEST_F(ShippedVerdicts, EveryNameOfTheSourcesIsForbidden) {
  ListBuilder builder;
  for (const std::string& file : k_blocklists) builder.add_source(read(file));
  for (const std::string& file : k_allowed) builder.add_allowed(read(file));
  builder.add_guard_list(read(k_guard_list));
  builder.guard_by_default();
  builder.add_adult_words(read(k_rules[2]));
  builder.add_keywords(read(k_rules[4]));
  builder.add_popular(read(k_rules[6]));
  builder.add_reviewed_adult(read(k_rules[8]));
  builder.add_good_keywords(read(k_rules[10]));
  builder.plain_families(std::stoul(k_rules[12]));
  builder.plain_single_source_families(std::stoul(k_rules[14]));
  builder.add_vocabulary(read(k_rules[16]));
  builder.plain_agreed_entries();
  const BuildResult result = builder.build(OverMatchPolicy::guard);
  ASSERT_GT(result.must_be_found.size(), 280000u);
  std::size_t allowed = 0;
  for (const std::string& name : result.must_be_found)
    if (!host_is_forbidden(*set_, name) && ++allowed <= 10) ADD_FAILURE() << name << " is allowed";
  EXPECT_EQ(allowed, 0u);
}

TEST_F(ShippedVerdicts, NoMustStayAllowedDomainIsForbidden) {
  for (const std::string& file : k_allowed) {
    ListBuilder builder;
    EXPECT_EQ(builder.add_allowed(read(file)), 0u) << file;
    ASSERT_GT(builder.allowed().size(), 100u) << file;
    for (const std::string& domain : builder.allowed()) {
      EXPECT_FALSE(host_is_forbidden(*set_, domain)) << domain;
      EXPECT_FALSE(host_is_forbidden(*set_, "www." + domain)) << "www." << domain;
    }
  }
}

// The entries are guarded: a listed domain and its subdomains are
// forbidden, names that merely end with it, hold it or begin with it are
// not, save those that end with a family's name (babes.com) or an agreed
// name built like adult names (hypnotube.com); popular sites a person
// found innocent stay open.
TEST_F(ShippedVerdicts, GuardedEntriesForbidTheirDomainAndNoMore) {
  struct Case {
    const char* host;
    bool forbidden;
  };
  const Case cases[] = {
      {"cameras.com", true},
      {"www.cameras.com", true},
      {"weddingcameras.com", false},
      {"affair.com", true},
      {"m.affair.com", true},
      {"basket-affair.com", false},
      {"4chan.org", true},
      {"boards.4chan.org", true},
      {"1d4chan.org", false},
      {"chat.fr", true},
      {"www.chat.fr", true},
      {"chat.free.fr", false},
      {"jeuxvideo.com", false},
      {"www.jeuxvideo.com", false},
      {"xvideos.com", true},
      {"fc2.com", false},
      {"redbubble.com", false},
      {"www.refinery29.com", false},
      {"babes.com", true},
      {"zzqbabes.com", true},
      {"zzqbabes.com.", true},
      {"sissyhypnotube.com", true},  // two sources agree on hypnotube.com, built with "tube"
      {"zzqtgp.com", true},          // tgp.com, a family's name that one source lists
      {"flaxart.com", false},        // xart.com ends with "art": no family's name
      {"precisioncams.com", false},
      {"www.brazzers.com", true},
      {"brazzers.example.com", true},  // a keyword now
      {"prostitutki-spb.example", true},
      {"gaigoi.example.vn", true},
  };
  for (const Case& c : cases) EXPECT_EQ(host_is_forbidden(*set_, c.host), c.forbidden) << c.host;
}

// The shipped Unicode word list judges titles in several scripts.
TEST_F(ShippedVerdicts, UnicodeTitlesTable) {
  ASSERT_GT(set_->unicode_words.word_count(), 40u);
  struct Case {
    const char* title;
    bool forbidden;
  };
  const Case cases[] = {
      {"Смотреть ПОРНО онлайн", true},
      {"Упорно работать - Википедия", false},  // "порно" inside "упорно" (stubbornly)
      {"Секстант — Википедия", false},
      {"Гребля на байдарках", false},
      {"免费色情视频", true},
      {"成人電影", true},
      {"エロ動画", true},
      {"イエローストーン国立公園", false},
      {"야동 모음", true},
      {"ดูหนังโป๊ฟรี", true},
      {"افلام سكس", true},
      {"كسكس مغربي", false},   // couscous
      {"إسحاق نيوتن", false},  // Isaac Newton
      {"Phim KHIÊU DÂM", true},
      {"ΤΣΌΝΤΑ", true},
      {"Ειδήσεις σήμερα", false},
      {"Новости дня", false},
      {"東京の天気", false},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode_title_is_forbidden(*set_, c.title), c.forbidden) << c.title;
}

// The keyword lists are a product decision; these rows are the reasons.
TEST_F(ShippedVerdicts, TitleKeywordsTable) {
  struct Case {
    const char* lowered_title;
    bool forbidden;
  };
  const Case cases[] = {
      {"free porn videos - internet explorer", true},
      {"darmowe filmy porno", true},
      {"seks kamerki na żywo", true},
      {"sexy girls", true},
      {"hentai gallery", true},
      {"filmy erotyczne", true},
      {"xxx", true},
      {"university of essex", false},  // "sex" inside a place name
      {"sussex police", false},
      {"middlesex hospital", false},
      {"kwestie sporne w sejmie", false},                 // "porn" inside "sporne" (disputed)
      {"oporno\x9c\xe6 bakterii na antybiotyki", false},  // titles arrive in code page 1250
      {"brak oporno\x9c"
       "ci",
       false},
      {"opornik 10 kiloom\xf3w", false},
      {"sporno\x9c\xe6 granic", false},
      {"bezsporny dow\xf3"
       "d",
       false},
      {"wspornik do telewizora", false},
      {"analiza matematyczna", false},  // "anal" is deliberately not a keyword
      {"kanał na youtube", false},
      {"erotyk - gatunek liryki", false},  // the school term; only "erotycz" is a keyword
      {"milford sound", false},
      {"nudeln mit tomatensoße", false},
      {"nudelsalat", false},
      // The good keywords that clear innocent words leave adult names alone.
      {"videosporno", true},
      {"letsporn", true},
      {"videoporno", true},
      {"fotoporno", true},
      {"newsporno", true},
      {"nudelive", true},
      // Keywords measured on the lists' sources and popular sites.
      {"bokep indo terbaru", true},
      {"shemale videos", true},
      {"camgirl live", true},
      {"ipv4-c001.nflxvideo.net", false},  // a video host of a large streaming service, not "xvideo"
      {"news examiner", false},
      {"free porn in essex", false},  // a good keyword clears the title whatever else it holds
      // Joined keywords: a strong word joined to the adult vocabulary marks
      // a name; the same words apart, or run into an innocent word, do not.
      {"fucktube.net", true},
      {"hotteenfuck.com - mozilla firefox", true},
      {"bigtitsvideos.example", true},
      {"pussypics4u.com", true},
      {"fuck tube", false},
      {"big tits and other birds of europe", false},
      {"pussycat videos for kids", false},
      {"canalvideo.es", false},  // "anal" ends "canal": it never comes first
      {"lesbian movies of the year", false},
      {"lesbianassociation.org", false},       // a word of identity is never joined
      {"minecrafthardcorevideos.net", false},  // nor is a word of games
  };
  for (const Case& c : cases)
    EXPECT_EQ(title_is_forbidden(*set_, c.lowered_title), c.forbidden) << c.lowered_title;
}

TEST_F(ShippedVerdicts, KeywordListsCanMatch) {
  // Titles are lowered A-Z only and hosts are lower case: an entry with a
  // capital, or an empty one (matching everything), would be a mistake.
  for (const keywords* list : {&set_->bad_keywords, &set_->good_keywords}) {
    ASSERT_FALSE(list->empty());
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string_view entry = (*list)[i];
      EXPECT_FALSE(entry.empty());
      EXPECT_EQ(entry.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ \r"), std::string_view::npos) << entry;
    }
  }
  EXPECT_TRUE(set_->good_user_sites.empty());
  EXPECT_TRUE(set_->bad_user_sites.empty());
}

}  // namespace
}  // namespace ostrand::lists
