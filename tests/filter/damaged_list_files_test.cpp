// Damaged list files: each of the eleven files in turn is missing, empty,
// binary, NUL-ridden, a megabyte without a line end, promises two billion
// entries or is a folder, while the others are intact. Loading never fails;
// the damaged file gives what its format defines (for most shapes nothing
// at all), and every other list still judges as before.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filter/filter_set.h"
#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

// One list file written as the lines before its count line, the count line
// and one entry, with a host that its entry decides.
struct ListFile {
  const char* name;
  const char* before_count;
  const char* entry;
  const char* probe;
  bool probe_forbidden;  // with every file intact
};

const ListFile k_files[] = {
    {"general.list", "h\n#pl\n", "zly-general.pl", "www.zly-general.pl", true},
    {"com.list", "h\n.com\nh\n#m\n", "zlycom.com", "www.zlycom.com", true},
    {"net.list", "h\n.net\nh\n#t\n", "zlynet.net", "www.zlynet.net", true},
    {"biz.list", "h\n#biz\n", "zly.biz", "www.zly.biz", true},
    {"edu.list", "h\n#edu\n", "zly.edu", "www.zly.edu", true},
    {"org.list", "h\n#org\n", "zly.org", "www.zly.org", true},
    {"info.list", "h\n#info\n", "zly.info", "www.zly.info", true},
    {"bad_keywords", "", "zleslowo", "zleslowo.pl", true},
    // Cleared by the good keyword from the bad keyword it also holds.
    {"good_keywords", "", "dobreslowo", "zleslowo-dobreslowo.pl", false},
    // Cleared by the good site from the bad site it also holds.
    {"good_user_sites", "", "dobrastrona", "dobrastrona.zlastrona.pl", false},
    {"bad_user_sites", "", "zlastrona", "zlastrona.pl", true},
};

std::string intact(const ListFile& file, const std::string& count = "1") {
  return file.before_count + count + "\n" + file.entry + "\n";
}

std::string every_byte_value(bool backwards) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(backwards ? 255 - i : i));
  return bytes;
}

// Each line of the intact file followed by a NUL and bytes that are no
// part of its text.
std::string nul_in_every_line(const ListFile& file) {
  std::string damaged;
  for (const char c : intact(file)) {
    if (c == '\n') damaged.append(std::string("\0#9\xFF", 4));
    damaged.push_back(c);
  }
  return damaged;
}

const std::string k_megabyte_without_line_end(1 << 20, 'x');

// How a damaged file is made, and whether its own entry still acts.
struct Damage {
  const char* what;
  bool entry_acts;
  // Nothing to write for a missing file or a folder.
  std::string (*content)(const ListFile&);
  bool folder = false;
};

const Damage k_damages[] = {
    {"missing", false, nullptr},
    {"empty", false, [](const ListFile&) { return std::string(); }},
    {"every byte value in order", false, [](const ListFile&) { return every_byte_value(false); }},
    {"every byte value backwards", false, [](const ListFile&) { return every_byte_value(true); }},
    {"only NULs", false, [](const ListFile&) { return std::string(1 << 16, '\0'); }},
    {"NULs after the entries", true, [](const ListFile& f) { return intact(f) + std::string(4096, '\0'); }},
    {"a NUL ending every line", true, nul_in_every_line},
    {"a megabyte without a line end", false, [](const ListFile&) { return k_megabyte_without_line_end; }},
    {"a megabyte without a line end after the entries", true,
     [](const ListFile& f) { return intact(f) + k_megabyte_without_line_end; }},
    {"a megabyte of line ends", false, [](const ListFile&) { return std::string(1 << 20, '\n'); }},
    {"a count of two billion over one entry", true,
     [](const ListFile& f) { return intact(f, "2000000000"); }},
    {"a count of two billion and nothing after it", false,
     [](const ListFile& f) { return std::string(f.before_count) + "2000000000\n"; }},
    {"a folder in its place", false, nullptr, true},
};

bool forbidden(const FilterSet& set, const char* host) {
  return host_is_forbidden(set.domains, set.bad_keywords, set.good_keywords, set.good_user_sites,
                           set.bad_user_sites, host);
}

TEST(DamagedListFiles, TheDamagedFileGivesWhatItsFormatDefinesAndTheOthersStillJudge) {
  {
    test_support::TempFolder folder;
    for (const ListFile& file : k_files) folder.write(file.name, intact(file));
    const auto set = load_filter_set(folder.dir());
    for (const ListFile& file : k_files) {
      ASSERT_EQ(forbidden(*set, file.probe), file.probe_forbidden) << "intact lists, " << file.probe;
    }
  }
  for (const Damage& damage : k_damages) {
    for (const ListFile& damaged : k_files) {
      test_support::TempFolder folder;
      for (const ListFile& file : k_files) {
        if (&file != &damaged) folder.write(file.name, intact(file));
      }
      if (damage.folder) std::filesystem::create_directory(folder.root() / damaged.name);
      if (damage.content) folder.write(damaged.name, damage.content(damaged));

      std::unique_ptr<FilterSet> set;
      try {
        set = load_filter_set(folder.dir());
      } catch (const std::exception& error) {
        ADD_FAILURE() << damaged.name << ", " << damage.what << ": loading threw " << error.what();
        continue;
      }
      for (const ListFile& file : k_files) {
        const bool flips = &file == &damaged && !damage.entry_acts;
        EXPECT_EQ(forbidden(*set, file.probe), flips ? !file.probe_forbidden : file.probe_forbidden)
            << damaged.name << ", " << damage.what << ": " << file.probe;
      }
    }
  }
}

TEST(DamagedListFiles, ListsThatIsAFileGivesEmptyListsAndForbidsNothing) {
  test_support::TempFolder folder;
  const std::string lists = folder.write("lists", "1\nzleslowo\n");
  const auto set = load_filter_set(lists);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->bad_keywords.size(), 0u);
  for (const ListFile& file : k_files) EXPECT_FALSE(forbidden(*set, file.probe)) << file.probe;
  EXPECT_FALSE(forbidden(*set, "zleslowo.pl"));
}

}  // namespace
}  // namespace ostrand
