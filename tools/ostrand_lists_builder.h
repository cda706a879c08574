// The list builder's core: gathers host names from blocklists, removes
// duplicates and names that a shorter listed entry already forbids, and
// finds entries that would forbid a domain that must stay allowed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrand::lists {

struct BuildCounts {
  std::size_t lines = 0;             // lines of all sources
  std::size_t blank_or_comment = 0;  // of those, blank or comment lines
  std::size_t entries_read = 0;      // names and rules on the other lines
  std::size_t not_plain = 0;         // dropped: not a plain host name
  std::size_t duplicates = 0;        // dropped: listed before
  std::size_t over_matching = 0;     // dropped: would forbid a domain that must stay allowed
  std::size_t guarded = 0;           // written with a leading dot instead (subdomains only)
  std::size_t under_parent = 0;      // dropped: a listed parent domain forbids it already
  std::size_t ends_with_entry = 0;   // dropped: ends with a shorter listed entry (mid-label)
  std::size_t kept = 0;
};

// One entry and the must-stay-allowed domains it would forbid.
struct OverMatch {
  std::string entry;
  std::vector<std::string> allowed;
};

// What becomes of an entry that would forbid a domain that must stay allowed.
enum class OverMatchPolicy {
  report,  // kept as it is
  drop,    // left out
  // Written with a leading dot: it then forbids the domain's subdomains
  // (www. included) but neither the bare domain nor names that merely end
  // like it; left out when even that forbids an allowed domain.
  guard,
};

struct BuildResult {
  std::vector<std::string> kept;  // sorted
  // Every name that the written lists must forbid: the distinct input
  // names that are kept or covered by a kept entry, and for each guarded
  // entry its www. subdomain.
  std::vector<std::string> must_be_found;
  std::vector<OverMatch> over_matches;  // sorted by entry
  BuildCounts counts;
};

class ListBuilder {
 public:
  // A blocklist's text.
  void add_source(std::string_view content);
  // Domains that must stay allowed, in any blocklist format. Returns how
  // many of its entries were no plain host name (and are ignored).
  std::size_t add_allowed(std::string_view content);
  const std::vector<std::string>& allowed() const { return allowed_; }

  BuildResult build(OverMatchPolicy policy) const;

 private:
  std::vector<std::string> names_;  // plain host names, in input order
  std::vector<std::string> allowed_;
  BuildCounts read_counts_;
};

}  // namespace ostrand::lists
