// Joins of strong adult words that make keywords: which the sources' names
// must hold, and which innocent words and names keep out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ostrand_lists_joins.h"
#include "tools/ostrand_lists_words.h"

namespace ostrand::lists {
namespace {

constexpr std::uint32_t k_a = 1, k_b = 2;  // two sources

TEST(JoinedKeywords, SitesOfTwoSourcesMakeAJoinUnlessAWordOrAnInnocentNameHoldsIt) {
  CommonWords common, run_on;
  common.add("canal\npussycat\npetits\nescorted\nescorts\n");
  run_on.add("pussycat\nescorted\nescort's\n");
  const JoinInputs inputs{
      .strong_words = {"fuck", "pussy", "anal", "escort", "tits", "lesbian"},
      .vocabulary = {"tube", "tubes", "teen", "hairy", "video", "pe", "xxx"},
      .unjoined = {"lesbian"},
      .keywords = {"xxx"},
      .names =
          {
              // Five sites of two sources; two names of one site count once.
              {"fucktube.com", k_a},
              {"freefucktube.net", k_b},
              {"x.fucktubes.org", k_a},
              {"y.fucktubes.org", k_a},
              {"fucktubes.com", k_a},
              {"fucktubes.net", k_b},
              // One source alone.
              {"teenfuck.com", k_a},
              {"teenfuck.net", k_a},
              {"teenfucks.org", k_a},
              // "pussy" runs into "pussycat": it does not come last.
              {"hairypussy.com", k_a},
              {"hairypussy.net", k_b},
              {"myhairypussy.org", k_a},
              {"pussytube.com", k_a},
              {"pussytube.net", k_b},
              {"bigpussytube.org", k_b},
              // "anal" ends "canal": it does not come first.
              {"analvideo.com", k_a},
              {"analvideos.net", k_b},
              {"freeanalvideo.org", k_a},
              // "escorted", "escort's" go on with an ending only.
              {"teenescort.com", k_a},
              {"teenescorts.net", k_b},
              {"hotteenescort.org", k_a},
              // A popular name holds it.
              {"videoescort.com", k_a},
              {"videoescort.net", k_b},
              {"myvideoescort.org", k_b},
              // A common word holds it ("petits"), and "tits" ends that word.
              {"petits.com", k_a},
              {"lespetits.net", k_b},
              {"petitsfilms.org", k_a},
              // A word of identity, never joined.
              {"lesbiantube.com", k_a},
              {"lesbiantube.net", k_b},
              {"hotlesbiantube.org", k_a},
              // Marked by a keyword already.
              {"fuckxxx.com", k_a},
              {"fuckxxx.net", k_b},
              {"myfuckxxx.org", k_a},
          },
      .innocent_names = "example.com\nvideoescortservice.com\n",
      .common_words = &common,
      .run_on_words = &run_on,
  };
  const std::vector<JoinedKeyword> expected = {{"fucktube", 5}, {"pussytube", 3}, {"teenescort", 3}};
  EXPECT_EQ(joined_keywords(inputs), expected);

  // Joins kept before and added to the keywords are judged as if new.
  JoinInputs again = inputs;
  again.keywords = {"xxx", "fucktube", "teenescort"};
  EXPECT_EQ(joined_keywords(again), expected);

  // Fewer sites asked for: the two-site joins come in, and "fucktubes"
  // stays out, "fucktube" forbids it already.
  const auto loose = joined_keywords(inputs, {.min_sites = 2, .min_sources = 1});
  std::vector<std::string> texts;
  for (const JoinedKeyword& join : loose) texts.push_back(join.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"fucktube", "pussytube", "teenescort", "teenfuck"}));
}

TEST(JoinedKeywords, SiteOfAName) {
  const struct {
    const char* name;
    const char* site;
  } cases[] = {
      {"a.b.example.com", "example.com"},
      {"example.com", "example.com"},
      {"x.example.co.uk", "example.co.uk"},
      {"example.co.uk", "example.co.uk"},
      {"co.uk", "co.uk"},
      {"localhost", "localhost"},
  };
  for (const auto& c : cases) EXPECT_EQ(site_of(c.name), c.site) << c.name;
}

}  // namespace
}  // namespace ostrand::lists
