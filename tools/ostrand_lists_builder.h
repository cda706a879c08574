// The list builder's core: gathers host names from blocklists, removes
// duplicates and names that a shorter listed entry already forbids, finds
// entries that would forbid a domain that must stay allowed, and decides
// which entries to write guarded (with a leading dot: the domain and its
// subdomains only, not names that merely end like it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/ostrand_lists_words.h"

namespace ostrand::lists {

struct BuildCounts {
  std::size_t lines = 0;             // lines of all sources
  std::size_t blank_or_comment = 0;  // of those, blank or comment lines
  std::size_t entries_read = 0;      // names and rules on the other lines
  std::size_t not_plain = 0;         // dropped: not a plain host name
  std::size_t duplicates = 0;        // dropped: listed before
  std::size_t over_matching = 0;     // dropped: would forbid a domain that must stay allowed
  std::size_t guarded = 0;  // written with a leading dot: would forbid a domain that must stay allowed
  std::size_t guarded_word_end = 0;  // written with a leading dot: its first label ends a longer common word
  std::size_t guarded_listed = 0;    // written with a leading dot: named in a guard list
  std::size_t under_parent = 0;      // dropped: a listed parent domain forbids it already
  std::size_t ends_with_entry = 0;   // dropped: ends with a shorter listed entry (mid-label)
  std::size_t kept = 0;
  // Must-stay-allowed domains that the entries would forbid, bare and with
  // www., had they not been checked against them: what the guards decided
  // from the entries themselves leave over.
  std::size_t allowed_forbidden_unchecked = 0;
  std::size_t allowed_www_forbidden_unchecked = 0;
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
  // Written with a leading dot: it then forbids the domain itself and its
  // subdomains but no names that merely end like it; left out when even
  // that forbids an allowed domain.
  guard,
};

struct BuildResult {
  std::vector<std::string> kept;  // sorted
  // Every name that the written lists must forbid: the distinct input
  // names that are kept or covered by a kept entry, and for each guarded
  // entry its www. subdomain too.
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
  // A word list (one word a line, UTF-8): entries whose first label is the
  // end of a longer word are written guarded. Returns the words taken.
  std::size_t add_common_words(std::string_view content) { return words_.add(content); }
  // Names to write guarded, in any blocklist format (a list of decisions
  // made beforehand). Returns how many were no plain host name.
  std::size_t add_guard_list(std::string_view content);

  BuildResult build(OverMatchPolicy policy) const;

 private:
  std::vector<std::string> names_;  // plain host names, in input order
  std::vector<std::string> allowed_;
  std::vector<std::string> guard_list_;
  CommonWords words_;
  BuildCounts read_counts_;
};

}  // namespace ostrand::lists
