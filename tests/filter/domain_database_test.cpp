#include "filter/domain_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

using test_support::TempFolder;

TEST(BucketIndex, Table) {
  struct Case {
    const char* tld;
    char spread;
    int expected;
  };
  const Case cases[] = {
      {"pl", 'a', 491},   {"de", 'a', 100},     {"uk", 'a', 650},     {"gov", 'a', 469},  {"mil", 'a', 267},
      {"aero", 'a', 558}, {"ro", 'a', 558},     {"museum", 'a', 580}, {"muse", 'a', 580}, {"se", 'a', 580},
      {"", 'a', 0},       {"biz", 'x', 28},     {"edu", 'x', 29},     {"org", 'x', 30},   {"info", 'x', 31},
      {"com", 'a', 26},   {"com", 'e', 154},    {"com", '9', 1146},   {"net", 'a', 27},   {"net", '9', 1147},
      {"com", 'E', 26},                          // an upper-case spread character has letter value 0
      {"COM", 'e', 0},                           // upper-case letters pack to 0
      {"0", 'e', 154},                           // "0" and "1" pack to the codes of com and net
      {"1", 'e', 155},    {"\xb3\xf3", 'a', 0},  // 8-bit bytes have letter value 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(bucket_index(c.tld, c.spread, 0), c.expected) << "tld '" << c.tld << "' spread " << c.spread;
}

TEST(BucketIndex, GivenCodeIgnoresText) {
  EXPECT_EQ(bucket_index("pl", 'e', 26), 154);
  EXPECT_EQ(bucket_index("", 'e', 27), 155);
  EXPECT_EQ(bucket_index("pl", 'e', 491), 491);
}

// A host's bucket: its top-level domain (at most four characters of it)
// and the character before its last dot.
TEST(HostBucket, FromTheTopLevelDomainAndTheCharacterBeforeTheLastDot) {
  struct Case {
    const char* host;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"www.example.com", 154}, {"example.net", 155},  {"x9.com", 1146}, {"a.pl", 491},
      {"a.b.pl", 491},          {"host.museum", 580},  {"x.info", 31},   {"x.edu", 29},
      {"www.example.com.", 0},                          // taken as it is: contains_domain drops the dot
      {"ab", std::nullopt},                             // fewer than three characters
      {"a.", std::nullopt},     {"abc", std::nullopt},  // no dot
      {".pl", std::nullopt},                            // the dot is the first character
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(host_bucket(c.host), c.expected) << "host '" << c.host << "'";
}

// The seven files of one test, written with LF or CR LF line ends.
class DomainFiles : public ::testing::Test {
 protected:
  void write(const std::string& name, std::string content) { lists_.write(name, content); }
  bad_list load() const { return load_bad_list(lists_.dir()); }

  TempFolder lists_;
};

TEST_F(DomainFiles, ComSectionsSpreadByCharacterBeforeLastDot) {
  write("com.list", "header\n.com\nignored\n#e\n2\nexample.com\nzzz.com\n#a\n1\nporn.com\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "www.example.com"));
  EXPECT_TRUE(contains_domain(list, "ample.example.com"));
  EXPECT_TRUE(contains_domain(list, "porn.coma.com"));  // spread 'a'
  EXPECT_FALSE(contains_domain(list, "freeporn.com"));  // spread 'n': another bucket
  EXPECT_FALSE(contains_domain(list, "porn.common.org"));
  EXPECT_FALSE(contains_domain(list, "example.co"));
}

TEST_F(DomainFiles, SubstringRule) {
  write("com.list", "h\n.com\nh\n#e\n1\nample.com\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "www.example.com"));
  EXPECT_TRUE(contains_domain(list, "trample.com"));
  EXPECT_FALSE(contains_domain(list, "amplx.com"));
}

// The host is judged as if it began with a dot: an entry with a leading dot
// forbids its domain, bare or with subdomains, and nothing that merely ends
// like it, contains it or begins with it; entries without one answer as
// plain substrings.
TEST_F(DomainFiles, GuardedEntryForbidsTheDomainItself) {
  write("com.list", "h\n.com\nh\n#s\n2\n.hoes.com\n.o.gs.com\n#e\n1\nample.com\n#n\n1\n.xn\n");
  write("general.list", "h\n#pl\n1\n.seks.pl\n#fr\n2\n.chat.fr\nbar.fr\n");
  const bad_list list = load();
  struct Case {
    const char* host;
    bool found;
  };
  const Case cases[] = {
      {"hoes.com", true},      // the bare domain
      {"www.hoes.com", true},  // a subdomain
      {"a.b.hoes.com", true},
      {".hoes.com", true},           // a host that begins with a dot itself
      {"bootsandshoes.com", false},  // ends like the entry, another name
      {"shoes.com", false},
      {"hoes.com.evil.com", false},  // another bucket
      {"o.gs.com", true},            // an entry of several labels
      {"go.gs.com", false},
      {"seks.pl", true},
      {"www.seks.pl", true},
      {"darmoweseks.pl", false},
      // A guarded entry must end the host: names that only begin with it,
      // or hold it in the middle, are other domains.
      {"chat.fr", true},
      {"www.chat.fr", true},
      {"chat.free.fr", false},
      {"www.chat.fr.eu.fr", false},
      {"tchat.fr", false},
      {"bar.free.fr", true},  // a plain entry still matches anywhere
      // A trailing dot names the same host.
      {"hoes.com.", true},
      {"www.hoes.com.", true},
      {"hoes.com..", true},
      {"bootsandshoes.com.", false},
      {"seks.pl.", true},
      {"chat.free.fr.", false},
      {"trample.com.", true},
      {"hoes.", false},  // no dot left to find a bucket by
      {".", false},
      {"..", false},
      // Entries without a leading dot: exactly as plain substrings.
      {"ample.com", true},
      {"example.com", true},
      {"www.example.com", true},
      {"trample.com", true},
      {"amplex.com", false},
      // Too short, or no usable dot: never found, even with a dot in front.
      {"xn", false},
      {"n", false},
      {".n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contains_domain(list, c.host), c.found) << c.host;
    EXPECT_EQ(contains_domain_literal(list, c.host), c.found) << c.host << " (literal)";
  }
}

TEST_F(DomainFiles, GeneralListSectionsByTopLevelDomain) {
  write("general.list", "h\n#uk\n1\nco.uk\n#pl\n1\nseks.pl\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "example.co.uk"));
  EXPECT_TRUE(contains_domain(list, "www.seks.pl"));
  EXPECT_FALSE(contains_domain(list, "seks.de"));
}

TEST_F(DomainFiles, HostsTooShortOrWithoutUsableDotAreNeverFound) {
  // An empty entry occurs in every host of its bucket: buckets 0 and 26.
  write("general.list", "h\n#\n1\n\n#com\n1\n\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "xa.com"));
  for (const char* host : {"", "a", "ab", "abc", "abcdef", ".com", ".ab"})
    EXPECT_FALSE(contains_domain(list, host)) << host;
}

// Upper case packs to bucket 0, where only entries of that bucket find it.
// A host with a trailing dot is judged as the same host without it, so an
// entry written with one in bucket 0 finds nothing.
TEST_F(DomainFiles, UpperCaseLandsInBucketZeroATrailingDotDoesNot) {
  write("general.list", "h\n#\n2\nexample.com.\nEXAMPLE.COM\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "EXAMPLE.COM"));
  EXPECT_FALSE(contains_domain(list, "example.com."));
  EXPECT_FALSE(contains_domain(list, "example.com"));
}

TEST_F(DomainFiles, SharedBucketLaterSectionReplacesEarlier) {
  write("general.list", "h\n#se\n1\nexample.se\n#museum\n1\nexample.museum\n");
  bad_list list = load();
  EXPECT_FALSE(contains_domain(list, "www.example.se"));
  EXPECT_TRUE(contains_domain(list, "www.example.museum"));
}

TEST_F(DomainFiles, LaterFileSectionWithCountZeroEmptiesBucket) {
  // "#com" in general.list lands in bucket 26, which com.list's section "a" empties.
  write("general.list", "h\n#com\n1\nbad\n");
  EXPECT_TRUE(contains_domain(load(), "badsa.com"));
  write("com.list", "h\n.com\nh\n#a\n0\n");
  EXPECT_FALSE(contains_domain(load(), "badsa.com"));
}

TEST_F(DomainFiles, SecondLineNotASectionAddsNothing) {
  write("general.list", "h\nnot a section\n#pl\n1\nseks.pl\n");
  EXPECT_FALSE(contains_domain(load(), "seks.pl"));
}

TEST_F(DomainFiles, EntriesAreTakenByNumberNotContent) {
  // Count 4 over three entries takes "#de" as the fourth entry; the line
  // after it ("1") is no section line and ends the file.
  write("general.list", "h\n#pl\n4\na.pl\nb.pl\nc.pl\n#de\n1\nseks.de\n");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "c.pl"));
  EXPECT_TRUE(contains_domain(list, "x#de.pl"));
  EXPECT_FALSE(contains_domain(list, "seks.de"));
}

TEST_F(DomainFiles, NegativeCountEmptiesAndNextLineIsSectionLine) {
  write("general.list", "h\n#pl\n1\na.pl\n#pl\n-3\n#de\n1\nseks.de\n");
  const bad_list list = load();
  EXPECT_FALSE(contains_domain(list, "a.pl"));
  EXPECT_TRUE(contains_domain(list, "seks.de"));
}

TEST_F(DomainFiles, CountLineRules) {
  struct Case {
    const char* count_line;
    bool second_found;  // whether the second of two entry lines is read
  };
  const Case cases[] = {
      {"2", true},
      {" \t+2", true},
      {"2 entries", true},
      {"x2", false},
      {"", false},
      {"1", false},
      {"99999999999999999999", true},
  };
  for (const Case& c : cases) {
    write("general.list", std::string("h\n#pl\n") + c.count_line + "\nfirst.pl\nsecond.pl\n");
    EXPECT_EQ(contains_domain(load(), "second.pl"), c.second_found) << "count line '" << c.count_line << "'";
  }
}

TEST_F(DomainFiles, CountBeyondFileKeepsEntriesRead) {
  write("general.list", "h\n#pl\n100\nfirst.pl\nsecond.pl");
  const bad_list list = load();
  EXPECT_TRUE(contains_domain(list, "second.pl"));
  EXPECT_EQ(list.bucket(491).size(), 2u);
}

TEST_F(DomainFiles, CrLfReadsAsLf) {
  write("general.list", "h\r\n#pl\r\n2\r\nfirst.pl\r\nsec\rond.pl\r\n");
  const bad_list list = load();
  ASSERT_EQ(list.bucket(491).size(), 2u);
  EXPECT_EQ(list.bucket(491)[0], "first.pl");
  EXPECT_EQ(list.bucket(491)[1], "sec\rond.pl");  // a CR elsewhere stays
}

TEST_F(DomainFiles, LongLineIsCutAndEndsTheFile) {
  const std::string long_entry = std::string(300, 'a') + ".pl";
  write("general.list", "h\n#pl\n2\n" + long_entry + "\nsecond.pl\n");
  const bad_list list = load();
  ASSERT_EQ(list.bucket(491).size(), 1u);
  EXPECT_EQ(list.bucket(491)[0], std::string(255, 'a'));
}

TEST_F(DomainFiles, ModeOneFileWithoutCodePlacesSectionsInBucketZero) {
  write("net.list", "h\nx\nh\n#e\n1\nbad\n");
  const bad_list list = load();
  EXPECT_EQ(list.bucket(0).size(), 1u);
  EXPECT_FALSE(contains_domain(list, "bade.net"));
  EXPECT_TRUE(contains_domain(list, "bad.a"));  // the top-level domain a packs to 0
}

TEST_F(DomainFiles, FilesLoadInOrderBucketByBucket) {
  // info.list is read last; its section for "pl" replaces general.list's.
  write("general.list", "h\n#pl\n1\nfirst.pl\n");
  write("info.list", "h\n#pl\n1\nlast.pl\n");
  const bad_list list = load();
  EXPECT_FALSE(contains_domain(list, "first.pl"));
  EXPECT_TRUE(contains_domain(list, "last.pl"));
}

TEST_F(DomainFiles, AllFilesMissingFindsNothing) {
  const bad_list list = load();
  for (int b = 0; b < k_bucket_count; ++b) EXPECT_TRUE(list.bucket(b).empty());
  EXPECT_FALSE(contains_domain(list, "www.example.com"));
}

}  // namespace
}  // namespace ostrand
