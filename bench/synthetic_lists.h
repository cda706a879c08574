// Databases of forbidden domains for the benchmarks: the real blocklists'
// names plus synthetic ones made from them, and a mix of hosts to judge.
// Everything is seeded, so a run can be repeated exactly.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ostrand::bench {

class SyntheticNames {
 public:
  // templates: real host names; each synthetic name copies one template's
  // top-level domain and shape (label lengths and dots) and draws every
  // other character at random, so that the top-level domains and name
  // lengths follow the real lists.
  SyntheticNames(std::vector<std::string> templates, std::uint64_t seed);

  std::string next();
  const std::vector<std::string>& templates() const { return templates_; }

 private:
  std::vector<std::string> templates_;
  std::mt19937_64 random_;
};

// The real names plus synthetic ones up to count names in all, distinct.
std::vector<std::string> database_names(const std::vector<std::string>& real_names, std::size_t count,
                                        std::uint64_t seed);

// A realistic mix of hosts, a quarter each: listed names (half of them
// with "www."), fresh names shaped like listed ones (mostly not listed),
// long hosts (subdomain chains in front of either), and short hosts.
std::vector<std::string> host_mix(const std::vector<std::string>& database, SyntheticNames& fresh,
                                  std::size_t count, std::uint64_t seed);

}  // namespace ostrand::bench
