// The list builder: what it keeps and drops, what it reports as
// over-matching, and that the files it writes give back, through the
// program's own loader, every name it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "filter/domain_database.h"
#include "tests/support/temp_folder.h"
#include "tools/ostrand_lists_builder.h"
#include "tools/ostrand_lists_writer.h"

namespace ostrand::lists {
namespace {

using ostrand::test_support::TempFolder;
using Names = std::vector<std::string>;

BuildResult build(const std::string& source, const std::string& allowed = "",
                  OverMatchPolicy policy = OverMatchPolicy::report) {
  ListBuilder builder;
  builder.add_source(source);
  if (!allowed.empty()) builder.add_allowed(allowed);
  return builder.build(policy);
}

bad_list write_and_load(const TempFolder& dir, const Names& names) {
  for (const ListFile& file : domain_list_files(names)) dir.write(file.name, file.content);
  return load_bad_list(dir.path());
}

TEST(ListBuilder, DropsDuplicatesAndWhatAShorterEntryForbids) {
  const BuildResult result = build(
      "0.0.0.0 example.com\n"
      "0.0.0.0 www.example.com\n"      // under a listed parent
      "0.0.0.0 cdn.www.example.com\n"  // under the same parent
      "Example.com\n"                  // a duplicate once lowered
      "hotsex.com\n"                   // ends with sex.com: forbidden by it already
      "sex.com\n"
      "sex.com.br\n"  // another bucket: kept
      "exsex.net\n"   // another top-level domain: kept
      "localhost\n"
      "# comment\n");
  EXPECT_EQ(result.kept, (Names{"example.com", "exsex.net", "sex.com", "sex.com.br"}));
  EXPECT_EQ(result.must_be_found.size(), 7u);
  const BuildCounts& c = result.counts;
  EXPECT_EQ(c.lines, 10u);
  EXPECT_EQ(c.blank_or_comment, 1u);
  EXPECT_EQ(c.entries_read, 9u);
  EXPECT_EQ(c.not_plain, 1u);
  EXPECT_EQ(c.duplicates, 1u);
  EXPECT_EQ(c.under_parent, 2u);
  EXPECT_EQ(c.ends_with_entry, 1u);
  EXPECT_EQ(c.kept, 4u);
}

TEST(ListBuilder, ReportsEveryEntryThatForbidsAnAllowedDomain) {
  const std::string source = "sex.com\nbigsex.com\nrk.com\nlandmark.net\nexample.org\n";
  const std::string allowed = "bankofessex.com\nnetwork.com\nbookmark.com\nlandmark.com\nwww.example.org\n";
  const BuildResult result = build(source, allowed);
  ASSERT_EQ(result.over_matches.size(), 3u);
  EXPECT_EQ(result.over_matches[0].entry, "example.org");  // forbids its own www. too
  EXPECT_EQ(result.over_matches[1].entry, "rk.com");
  EXPECT_EQ(result.over_matches[1].allowed, (Names{"bookmark.com", "landmark.com", "network.com"}));
  EXPECT_EQ(result.over_matches[2].entry, "sex.com");
  EXPECT_EQ(result.over_matches[2].allowed, (Names{"bankofessex.com"}));
  // Reporting changes nothing: sex.com still covers bigsex.com.
  EXPECT_EQ(result.kept, (Names{"example.org", "landmark.net", "rk.com", "sex.com"}));
}

TEST(ListBuilder, DroppingOverMatchingKeepsWhatItCovered) {
  const BuildResult result =
      build("sex.com\nbigsex.com\nwww.sex.com\nok.com\n", "bankofessex.com\n", OverMatchPolicy::drop);
  EXPECT_EQ(result.kept, (Names{"bigsex.com", "ok.com", "www.sex.com"}));
  EXPECT_EQ(result.counts.over_matching, 1u);
  EXPECT_EQ(std::count(result.must_be_found.begin(), result.must_be_found.end(), "sex.com"), 0);
}

TEST(ListBuilder, GuardingKeepsTheDomainAndItsSubdomains) {
  const BuildResult result =
      build("sex.com\nbigsex.com\nwww.sex.com\nm.sex.com\n", "bankofessex.com\n", OverMatchPolicy::guard);
  EXPECT_EQ(result.kept, (Names{".sex.com", "bigsex.com"}));
  EXPECT_EQ(result.counts.guarded, 1u);
  EXPECT_EQ(result.counts.over_matching, 0u);
  EXPECT_EQ(result.counts.under_parent, 2u);

  TempFolder dir;
  const bad_list list = write_and_load(dir, result.kept);
  for (const char* host : {"sex.com", "www.sex.com", "m.sex.com", "a.b.sex.com", "bigsex.com"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"bankofessex.com", "essex.com"}) EXPECT_FALSE(contains_domain(list, host)) << host;
  for (const std::string& name : result.must_be_found) EXPECT_TRUE(contains_domain(list, name)) << name;
}

// Guards decided from the entries themselves: a first label that ends a
// longer common word, or a name on the guard list.
TEST(ListBuilder, GuardsFromCommonWordsAndTheGuardList) {
  ListBuilder builder;
  builder.add_source(
      "hoes.com\n"        // ends "shoes"
      "www.hoes.com\n"    // under the guarded entry
      "bigshoes.com\n"    // not forbidden by the guard: kept
      "iture.com\n"       // ends "furniture" (a word with an accent: "Möbel" stays a word)
      "gspot.com\n"       // named in the guard list
      "xgspot.com\n"      // not under the guarded entry: kept
      "shoe.com\n"        // a whole word, not the end of a longer one: plain
      "porn.com\n"        // plain
      "freeporn.com\n");  // ends with a plain entry: covered
  EXPECT_EQ(builder.add_common_words("shoes\nfurniture\nM\xc3\xb6"
                                     "bel\nit's\n"),
            4u);
  EXPECT_EQ(builder.add_guard_list("# decisions\ngspot.com  # inside blogspot.com\n"), 0u);
  const BuildResult result = builder.build(OverMatchPolicy::report);
  EXPECT_EQ(result.kept, (Names{".gspot.com", ".hoes.com", ".iture.com", "bigshoes.com", "porn.com",
                                "shoe.com", "xgspot.com"}));
  EXPECT_EQ(result.counts.guarded_word_end, 2u);
  EXPECT_EQ(result.counts.guarded_listed, 1u);
  EXPECT_EQ(result.counts.under_parent, 1u);
  EXPECT_EQ(result.counts.ends_with_entry, 1u);

  TempFolder dir;
  const bad_list list = write_and_load(dir, result.kept);
  for (const std::string& name : result.must_be_found) EXPECT_TRUE(contains_domain(list, name)) << name;
  for (const char* host : {"hoes.com", "www.hoes.com", "gspot.com", "a.gspot.com", "iture.com"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"bootsandshoes.com", "x.blogspot.com", "furniture.com", "myfurniture.com"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

TEST(ListBuilder, CountsWhatTheGuardsLeaveOverMatchingBeforeTheCheck) {
  ListBuilder builder;
  builder.add_source("hoes.com\nrk.com\n");
  builder.add_allowed("bootsandshoes.com\nnetwork.com\nhoes.com\n");
  builder.add_common_words("shoes\n");
  const BuildResult result = builder.build(OverMatchPolicy::guard);
  // Unchecked: .hoes.com forbids hoes.com (bare and www.), rk.com forbids network.com.
  EXPECT_EQ(result.counts.allowed_forbidden_unchecked, 2u);
  EXPECT_EQ(result.counts.allowed_www_forbidden_unchecked, 2u);
  // Checked: hoes.com is allowed itself, so no form of the entry stays.
  EXPECT_EQ(result.kept, (Names{".rk.com"}));
  EXPECT_EQ(result.counts.over_matching, 1u);
}

TEST(ListBuilder, GuardThatStillOverMatchesIsLeftOut) {
  // The allowed domain lies under the entry itself: no form of it is safe.
  const BuildResult result = build("sex.com\n", "bankofessex.com\nnews.sex.com\n", OverMatchPolicy::guard);
  EXPECT_TRUE(result.kept.empty());
  EXPECT_EQ(result.counts.guarded, 0u);
  EXPECT_EQ(result.counts.over_matching, 1u);
}

// Guarded by default: each entry forbids its domain and subdomains only,
// unless its first label holds a strong adult word (and does not end a
// longer common word).
TEST(ListBuilder, GuardedByDefaultSubstringOnlyForAdultWords) {
  ListBuilder builder;
  builder.guard_by_default();
  builder.add_source(
      "affair.com\n"        // no adult word: guarded
      "cameras.com\n"       // no adult word: guarded
      "freeanalvids.com\n"  // "anal" in the first label: plain
      "anal.com\n"          // ends "canal": guarded, whatever it holds
      "m.analvids.net\n");  // the first label "m" holds no word: guarded
  builder.add_common_words("canal\n");
  EXPECT_EQ(builder.add_adult_words("# strong words\nAnal\n\n"), 1u);
  const BuildResult result = builder.build(OverMatchPolicy::report);
  EXPECT_EQ(result.kept,
            (Names{".affair.com", ".anal.com", ".cameras.com", ".m.analvids.net", "freeanalvids.com"}));
  EXPECT_EQ(result.counts.guarded_default, 3u);
  EXPECT_EQ(result.counts.guarded_word_end, 1u);
  EXPECT_EQ(result.counts.substring_adult_word, 1u);

  TempFolder dir;
  const bad_list list = write_and_load(dir, result.kept);
  for (const std::string& name : result.must_be_found) EXPECT_TRUE(contains_domain(list, name)) << name;
  for (const char* host :
       {"affair.com", "www.affair.com", "cameras.com", "xfreeanalvids.com", "m.analvids.net"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"basket-affair.com", "weddingcameras.com", "canal.com", "www.canal.com",
                           "cameras.com.example.com", "analvids.net"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

// A listed name that enough other listed names end with inside a label,
// those names from two sources or more, names a family and is written
// plain; not when it is listed by one source alone, its first label is
// digits, ends a common word, or begins with the end of a good keyword.
TEST(ListBuilder, FamilyNamesOfTwoSourcesAreWrittenPlain) {
  ListBuilder builder;
  builder.guard_by_default();
  builder.plain_families(2);
  builder.add_source(
      "babes.com\nhotbabes.com\nsweetbabes.com\n"  // a family
      "xvideos.com\nmyxvideos.com\n"               // a good keyword runs into it
      "69.net\nx69.net\n"                          // digits only
      "cams.com\nlivecams.com\n"                   // ends a common word
      "alone.com\nxalone.com\nyalone.com\n"        // listed by one source alone
      "few.org\nafew.org\n");                      // one member only
  builder.add_source(
      "www.babes.com\nbigbabes.com\nxvideos.com\nmoreyxvideos.com\n69.net\nyx69.net\ncams.com\nfreecams.com\n"
      "zalone.com\nfew.org\n");
  builder.add_common_words("scams\n");
  EXPECT_EQ(builder.add_good_keywords("1\r\njeuxvideo\r\n"), 1u);
  EXPECT_EQ(builder.family_names(), (Names{"babes.com", "cams.com"}));
  const BuildResult result = builder.build(OverMatchPolicy::report);
  EXPECT_TRUE(std::ranges::binary_search(result.kept, "babes.com"));
  for (const char* guarded : {".xvideos.com", ".69.net", ".cams.com", ".alone.com", ".few.org"})
    EXPECT_TRUE(std::ranges::binary_search(result.kept, guarded)) << guarded;
  EXPECT_EQ(result.counts.substring_family, 2u);  // babes.com and www.babes.com, under it

  TempFolder dir;
  const bad_list list = write_and_load(dir, result.kept);
  for (const char* host : {"babes.com", "www.babes.com", "newbabes.com", "xvideos.com", "cams.com"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"jeuxvideos.com", "0469.net", "scams.com", "walone.com", "bfew.org"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

// A family of at least so many names is written plain although its first
// label ends a common word (a measuring rule, not one of the shipped
// lists), and a name that one source alone lists names a family once
// enough names of two sources end with it, unless its first label is a
// common word or ends with one.
TEST(ListBuilder, LargeFamiliesOutweighACommonWordAndLoneNamesNeedMoreMembers) {
  const auto built = [](std::size_t large, std::size_t lone) {
    ListBuilder builder;
    builder.guard_by_default();
    builder.plain_families(2);
    if (large) builder.plain_large_families(large);
    if (lone) builder.plain_single_source_families(lone);
    builder.add_source(
        "cams.com\nlivecams.com\nhotcams.com\nbigcams.com\n"  // ends "scams", three members
        "cam.com\nxcam.com\nycam.com\n"                       // ends "scam", two
        "alone.com\nxalone.com\nyalone.com\nzalone.com\n"     // listed here alone, three
        "girls.com\nxgirls.com\nygirls.com\nzgirls.com\n"     // the same, a common word
        "xart.com\naxart.com\nbxart.com\ncxart.com\n");       // the same, ends with "art"
    builder.add_source(
        "cams.com\nlivecams.com\nhotcams.com\nbigcams.com\ncam.com\nxcam.com\nycam.com\n"
        "xalone.com\nyalone.com\nzalone.com\nxgirls.com\nygirls.com\nzgirls.com\n"
        "axart.com\nbxart.com\ncxart.com\n");
    builder.add_common_words("scams\nscam\ngirls\nart\n");
    return builder;
  };
  EXPECT_EQ(built(0, 0).family_names(), (Names{"cam.com", "cams.com"}));
  const BuildResult none = built(0, 0).build(OverMatchPolicy::report);
  for (const char* guarded : {".cams.com", ".cam.com", ".alone.com", ".girls.com", ".xart.com"})
    EXPECT_TRUE(std::ranges::binary_search(none.kept, guarded)) << guarded;

  const ListBuilder large = built(3, 0);
  EXPECT_EQ(large.large_families(), (Names{"cams.com"}));
  const BuildResult with_large = large.build(OverMatchPolicy::report);
  EXPECT_TRUE(std::ranges::binary_search(with_large.kept, "cams.com"));
  EXPECT_TRUE(std::ranges::binary_search(with_large.kept, ".cam.com"));
  EXPECT_EQ(with_large.counts.substring_family, 1u);

  EXPECT_EQ(built(0, 4).family_names(), (Names{"cam.com", "cams.com"}));
  EXPECT_EQ(built(0, 3).family_names(), (Names{"alone.com", "cam.com", "cams.com"}));
  const BuildResult with_lone = built(0, 3).build(OverMatchPolicy::report);
  EXPECT_TRUE(std::ranges::binary_search(with_lone.kept, "alone.com"));
  EXPECT_TRUE(std::ranges::binary_search(with_lone.kept, ".girls.com"));
  EXPECT_TRUE(std::ranges::binary_search(with_lone.kept, ".xart.com"));

  TempFolder dir;
  const bad_list list = write_and_load(dir, with_large.kept);
  for (const char* host : {"cams.com", "newcams.com", "scams.com", "cam.com", "www.cam.com"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"scam.com", "newcam.com"}) EXPECT_FALSE(contains_domain(list, host)) << host;
}

// An entry that two sources agree on and whose first label holds a word of
// the adult vocabulary is written plain; one source alone, no vocabulary
// word, a common word the label ends or a good keyword running into it
// keeps it guarded.
TEST(ListBuilder, AgreedEntriesWithAVocabularyWordAreWrittenPlain) {
  const auto built = [](bool agreed) {
    ListBuilder builder;
    builder.guard_by_default();
    if (agreed) builder.plain_agreed_entries();
    builder.add_source(
        "hypnotube.com\n"   // two sources, "tube"
        "beemtube.com\n"    // one source
        "darkangel.com\n"   // two sources, no word of the vocabulary ("-angel" is none)
        "xvideos.com\n"     // two sources, but "jeuxvideos" is a good keyword
        "livecams.com\n");  // two sources, but ends "olivecams"
    builder.add_source(
        "0.0.0.0 www.hypnotube.com\n0.0.0.0 darkangel.com\n0.0.0.0 xvideos.com\nlivecams.com\n");
    builder.add_common_words("olivecams\n");
    EXPECT_EQ(builder.add_vocabulary("# adult vocabulary\ntube\ncams\nvideos\n-angel\n"), 4u);
    EXPECT_EQ(builder.add_good_keywords("1\r\njeuxvideo\r\n"), 1u);
    return builder.build(OverMatchPolicy::report);
  };
  const BuildResult before = built(false);
  for (const char* guarded :
       {".hypnotube.com", ".beemtube.com", ".darkangel.com", ".xvideos.com", ".livecams.com"})
    EXPECT_TRUE(std::ranges::binary_search(before.kept, guarded)) << guarded;
  EXPECT_EQ(before.counts.substring_agreed, 0u);

  const BuildResult result = built(true);
  EXPECT_EQ(result.kept,
            (Names{".beemtube.com", ".darkangel.com", ".livecams.com", ".xvideos.com", "hypnotube.com"}));
  EXPECT_EQ(result.counts.substring_agreed, 2u);  // hypnotube.com and www.hypnotube.com, under it

  TempFolder dir;
  const bad_list list = write_and_load(dir, result.kept);
  for (const char* host : {"hypnotube.com", "www.hypnotube.com", "sissyhypnotube.com", "beemtube.com"})
    EXPECT_TRUE(contains_domain(list, host)) << host;
  for (const char* host : {"x-beemtube.com", "tdarkangel.com", "jeuxvideos.com", "olivecams.com"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

// A popular name that one source alone lists needs a second source, a
// keyword or adult word, or a person's review; a must-stay-allowed domain
// is checked in its www. form too.
TEST(ListBuilder, PopularNamesOfOneSourceNeedCorroboration) {
  ListBuilder builder;
  builder.guard_by_default();
  builder.add_source(
      "news.com\nwww.shop.com\ntwice.com\npornhost.com\nclips.com\nplain.com\nwww.example.org\n");
  builder.add_source("www.twice.com\n");
  builder.add_keywords("1\r\nporn\r\n");
  builder.add_popular("# popular\nnews.com\nshop.com\ntwice.com\npornhost.com\nclips.com\n");
  builder.add_reviewed_adult("clips.com\n");
  builder.add_allowed("example.org\n");
  const BuildResult result = builder.build(OverMatchPolicy::guard);
  EXPECT_EQ(result.kept, (Names{".clips.com", ".plain.com", ".pornhost.com", ".twice.com"}));
  EXPECT_EQ(result.counts.uncorroborated, 2u);  // news.com, www.shop.com
  EXPECT_EQ(result.over_matches.size(), 1u);    // www.example.org forbids the allowed www. form
  EXPECT_EQ(builder.sources_of("www.twice.com"), (std::vector<int>{0, 1}));
  EXPECT_EQ(builder.sources_of("shop.com"), (std::vector<int>{0}));
  EXPECT_TRUE(builder.sources_of("other.com").empty());
}

// Names that land in every kind of bucket, the shared and colliding ones
// included, come back through the loader.
TEST(DomainListFiles, RoundTripThroughTheLoader) {
  const Names names = {
      "example.com",      "a-.com",       "x9.com",        "ex.ample0.com",
      "porn.net",         "x.biz",        "x.edu",         "x.org",
      "x.info",           "seks.pl",      "example.co.uk", "example.se",
      "example.museum",                    // se and museum share bucket 580
      "example.ro",       "example.aero",  // ro and aero share bucket 558
      "example.b0",                        // bucket 58, com's bucket for 'b'
      "example.b1",                        // bucket 59, net's bucket for 'b'
      "example.a2",                        // bucket 28, biz's
      "example.xn--p1ai", "www.sex",
  };
  TempFolder dir;
  const bad_list list = write_and_load(dir, names);
  for (const std::string& name : names) {
    EXPECT_TRUE(contains_domain(list, name)) << name;
    EXPECT_TRUE(contains_domain(list, "www." + name)) << name;
  }
  for (const char* host :
       {"example.de", "other.se", "other.museum", "sample.com", "xample.b0", "example.com.pl"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

TEST(DomainListFiles, LayoutTheLoaderExpects) {
  const std::vector<ListFile> files =
      domain_list_files({"example.com", "b.example.se", "example.museum", "x.org"});
  ASSERT_EQ(files.size(), 7u);
  const char* order[] = {"general.list", "com.list", "net.list", "biz.list",
                         "edu.list",     "org.list", "info.list"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].name, order[i]);
    const std::string& content = files[i].content;
    EXPECT_LE(content.find("\r\n"), 255u) << files[i].name << ": the first line is cut at 255 characters";
    // Every line ends in CR LF, and no LF stands alone.
    EXPECT_TRUE(content.empty() || content.ends_with("\r\n")) << files[i].name;
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'),
              std::count(content.begin(), content.end(), '\r'));
  }
  EXPECT_TRUE(files[1].content.find("\r\n.com\r\n") != std::string::npos);
  EXPECT_TRUE(files[1].content.find("\r\n#e\r\n1\r\nexample.com\r\n") != std::string::npos);
  // se and museum in one section, keyed by the first name's top-level domain.
  EXPECT_EQ(files[0].sections, 1u);
  EXPECT_TRUE(files[0].content.find("\r\n#se\r\n2\r\nb.example.se\r\nexample.museum\r\n") !=
              std::string::npos)
      << files[0].content;
  EXPECT_TRUE(files[5].content.find("\r\n#org\r\n1\r\nx.org\r\n") != std::string::npos);
  EXPECT_EQ(files[4].entries, 0u);
}

TEST(DomainListFiles, SameNamesInAnyOrderGiveEqualFiles) {
  Names names = {"b.com", "a.com", "z.pl", "y.pl", "q.net", "x.org", "m.info"};
  const std::vector<ListFile> first = domain_list_files(names);
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  const std::vector<ListFile> second = domain_list_files(names);
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i].content, second[i].content) << first[i].name;
}

}  // namespace
}  // namespace ostrand::lists
