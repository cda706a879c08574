// contains_domain against the plain literal scan over the host's bucket, on
// random databases and hosts drawn from a small alphabet so that matches,
// near-misses and shared buckets are all common.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "filter/domain_database.h"
#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

// The definition, written out: the bucket of the host (its rule has a test
// of its own), then every entry of that bucket as a substring of the host
// with a dot in front, an entry with a leading dot at its end only; a
// trailing dot of the host names the same host.
bool literal_contains(const bad_list& list, std::string_view host, bool dot_in_front = true) {
  while (host.ends_with('.')) host.remove_suffix(1);  // the same host
  const std::optional<int> index = host_bucket(host);
  if (!index) return false;
  const domain& bucket = list.bucket(*index);
  const std::string judged = (dot_in_front ? "." : "") + std::string(host);
  for (std::size_t i = 0; i < bucket.size(); ++i) {
    const std::string_view entry = bucket[i];
    if (dot_in_front && entry.starts_with('.') ? judged.ends_with(entry)
                                               : judged.find(entry) != std::string::npos)
      return true;
  }
  return false;
}

class RandomText {
 public:
  explicit RandomText(unsigned seed) : engine_(seed) {}
  std::string name(int max_length) {
    static constexpr char k_alphabet[] = "abeox9-";
    std::string out(pick(0, max_length), ' ');
    for (char& c : out) c = k_alphabet[pick(0, 6)];
    return out;
  }
  std::string tld() {
    static const char* const k_tlds[] = {"com", "net", "pl", "org", "se", "museum", "x", ""};
    return k_tlds[pick(0, 7)];
  }
  std::string host() { return name(8) + (pick(0, 3) ? "." : "") + name(4) + "." + tld(); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  std::mt19937 engine_;
};

TEST(ContainsDomain, MatchesLiteralScanOnRandomData) {
  int found_only_with_dot = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RandomText random(seed);
    test_support::TempFolder lists;
    std::vector<std::string> guarded;  // the guarded entries' domains
    auto sections = [&](std::initializer_list<const char*> keys, int entries) {
      std::string out;
      for (const char* key : keys) {
        out.append("#").append(key).append("\n").append(std::to_string(entries)).append("\n");
        for (int i = 0; i < entries; ++i) {
          const bool guard = random.pick(0, 3) == 0;
          std::string name = random.name(7);
          if (random.pick(0, 1)) name.append(".").append(random.tld());
          if (guard) guarded.push_back(name);
          out.append(guard ? "." : "").append(name).append("\n");
        }
      }
      return out;
    };
    lists.write("general.list", "h\n" + sections({"pl", "se", "museum", "x", "", "com"}, random.pick(0, 30)));
    lists.write("com.list",
                "h\n.com\nh\n" + sections({"a", "b", "e", "o", "x", "9", "-"}, random.pick(0, 60)));
    lists.write("net.list", "h\n.net\nh\n" + sections({"e", "o"}, random.pick(0, 60)));
    lists.write("org.list", "h\n" + sections({"org"}, random.pick(0, 30)));
    const bad_list list = load_bad_list(lists.dir());
    int found = 0;
    for (int i = 0; i < 5000; ++i) {
      // Now and then a guarded entry's domain, bare, under a subdomain, or
      // with more after it, so that the end of the host is tried often.
      std::string host = random.host();
      if (!guarded.empty() && random.pick(0, 3) == 0) {
        host = guarded[static_cast<std::size_t>(random.pick(0, static_cast<int>(guarded.size()) - 1))];
        if (random.pick(0, 1)) host = random.name(3) + "." + host;
        if (random.pick(0, 2) == 0) host += random.name(2) + "." + random.tld();
      }
      const bool expected = literal_contains(list, host);
      found += expected;
      // Found only through the dot in front: a guarded entry's bare domain.
      found_only_with_dot += expected && !literal_contains(list, host, false);
      ASSERT_EQ(contains_domain(list, host), expected) << "seed " << seed << " host " << host;
    }
    EXPECT_GT(found, 0) << "seed " << seed << ": the data should produce matches";
  }
  EXPECT_GT(found_only_with_dot, 0) << "the data should hold guarded entries that forbid their bare domain";
}

}  // namespace
}  // namespace ostrand
