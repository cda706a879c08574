/*
 * Builds repeatable benchmark input by drawing characters and list positions from seeded
 * generators. database_names takes the distinct real names first, then fills up with names from a
 * SyntheticNames of its own. host_mix draws from two generators, one seeded by its argument and
 * the one inside fresh, so its result also depends on how many names fresh has already given.
 */
#include "bench/synthetic_lists.h"

#include <unordered_set>

namespace ostrand::bench {

namespace {

constexpr char k_name_characters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::size_t pick(std::mt19937_64& random, std::size_t count) {
  // Both bounds are inclusive, so count must be at least 1.
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

}  // namespace

SyntheticNames::SyntheticNames(std::vector<std::string> templates, std::uint64_t seed)
    : templates_(std::move(templates)), random_(seed) {}

std::string SyntheticNames::next() {
  std::string name = templates_[pick(random_, templates_.size())];
  const std::size_t top_level = name.rfind('.');
  // Stops at the last dot: in "ab-c.co.uk" the hyphen and "co" are redrawn too, and only the dots
  // and "uk" stay.
  for (std::size_t i = 0; i < top_level; ++i)
    if (name[i] != '.') name[i] = k_name_characters[pick(random_, sizeof k_name_characters - 1)];
  return name;
}

std::vector<std::string> database_names(const std::vector<std::string>& real_names, std::size_t count,
                                        std::uint64_t seed) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const std::string& name : real_names)
    if (names.size() < count && seen.insert(name).second) names.push_back(name);
  SyntheticNames synthetic(real_names, seed);
  while (names.size() < count) {
    std::string name = synthetic.next();
    // insert copies the name, so it can still be moved afterwards; a name already seen is dropped
    // and another drawn.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> host_mix(const std::vector<std::string>& database, SyntheticNames& fresh,
                                  std::size_t count, std::uint64_t seed) {
  static const char* const k_subdomains[] = {"www",     "m",       "cdn", "img",
                                             "static",  "media",   "api", "eu-west-1",
                                             "content", "assets2", "s3",  "video-cdn-04"};
  static const char* const k_short_tops[] = {"pl", "com", "de", "net", "eu", "io", "uk", "org"};
  std::mt19937_64 random(seed);
  std::vector<std::string> hosts;
  hosts.reserve(count);
  while (hosts.size() < count) {
    std::string host;
    switch (hosts.size() % 4) {
      case 0:
        host = database[pick(random, database.size())];
        if (pick(random, 2) == 0 && !host.starts_with("www.")) host = "www." + host;
        break;
      case 1:
        host = fresh.next();
        break;
      case 2:
        host = pick(random, 2) == 0 ? database[pick(random, database.size())] : fresh.next();
        // Two to six labels, each put in front of the last, so the listed or fresh name stays at
        // the end.
        for (std::size_t labels = 2 + pick(random, 5); labels > 0; --labels)
          host = std::string(k_subdomains[pick(random, std::size(k_subdomains))]) + "." + host;
        break;
      default:
        host = std::string(1 + pick(random, 3), 'a');
        for (char& c : host) c = k_name_characters[pick(random, sizeof k_name_characters - 1)];
        // One time in eight no top-level domain is added, and host_bucket gives no bucket for such
        // a dotless host.
        if (pick(random, 8) != 0)
          host += std::string(".") + k_short_tops[pick(random, std::size(k_short_tops))];
        break;
    }
    hosts.push_back(std::move(host));
  }
  return hosts;
}

}  // namespace ostrand::bench
