// The list builder's core: gathers host names from blocklists, removes
// duplicates and names that a shorter listed entry already forbids, finds
// entries that would forbid a domain that must stay allowed, and decides
// which entries to write guarded (with a leading dot: the domain and its
// subdomains only, not names that merely end like it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/ostrand_lists_joins.h"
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
  std::size_t guarded_default = 0;   // written with a leading dot: no rule asked for a substring entry
  std::size_t substring_adult_word = 0;  // written plain: its first label holds a strong adult word
  std::size_t substring_family = 0;      // written plain: the name of a family of listed names
  std::size_t substring_agreed = 0;      // written plain: two sources, a vocabulary word in the first label
  std::size_t uncorroborated = 0;   // dropped: a popular name one source alone lists, no adult word in it
  std::size_t under_parent = 0;     // dropped: a listed parent domain forbids it already
  std::size_t ends_with_entry = 0;  // dropped: ends with a shorter listed entry (mid-label)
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
  // Every entry guarded unless a rule below asks for a substring entry.
  void guard_by_default() { guard_by_default_ = true; }
  // Strong adult words (one a line, '#' comments), none of them a keyword:
  // with guard_by_default, an entry whose first label holds one is written
  // plain, so that it forbids every name it occurs in.
  std::size_t add_adult_words(std::string_view content);
  // With guard_by_default, an entry that at least min_names other names of
  // the sources end with inside a label ("webcams.com" in
  // "topheavywebcams.com"), those names listed by two sources or more, is
  // written plain: the name of a family, so that it forbids the next member
  // too. Not when it is listed by one source alone, its first label is
  // digits only, or a good keyword runs into it (see add_good_keywords).
  void plain_families(std::size_t min_names) { family_min_names_ = min_names; }
  // With plain_families, a family of at least min_names members is written
  // plain even when its first label ends a longer common word ("cams.com",
  // 2,500 names, ends "scams"): that many adult names outweigh the word.
  void plain_large_families(std::size_t min_names) { large_family_min_names_ = min_names; }
  // With plain_families, a name that one source alone lists is a family's
  // name too when at least min_names members (of two sources or more) end
  // with it and its first label neither is a common word nor ends with one
  // of three letters or more ("girls.com" would forbid "dressygirls.com",
  // "xart.com" "flaxart.com").
  void plain_single_source_families(std::size_t min_names) { single_source_family_min_names_ = min_names; }
  // With guard_by_default, an entry that two sources or more list and whose
  // first label holds a word of the adult vocabulary (see add_vocabulary;
  // "hypnotube.com" holds "tube") is written plain: two sources agree that
  // the site is adult and the word that its name is built like adult
  // names, so a name ending with it ("sissyhypnotube.com") is one too. Not
  // when a good keyword runs into it.
  void plain_agreed_entries() { plain_agreed_entries_ = true; }
  // The good keywords (the list editor's format): the first label of a
  // family or of an agreed entry that begins with the end of one
  // ("xvideos" after "jeu" in "jeuxvideos") stays guarded.
  std::size_t add_good_keywords(std::string_view content);
  // The bad keywords (the list editor's format: a count line, then one a
  // line). A name holding one is marked adult by the keyword test.
  std::size_t add_keywords(std::string_view content);
  // Popular names (one a line, '#' comments): one that a single source
  // lists and that no keyword or adult word marks is left out, unless a
  // person reviewed it as an adult site.
  std::size_t add_popular(std::string_view content);
  // Popular names a person reviewed and found adult (one a line, '#'
  // comments): the corroboration a second source would give.
  std::size_t add_reviewed_adult(std::string_view content);

  BuildResult build(OverMatchPolicy policy) const;

  // The adult vocabulary (one word a line, '#' comments) that strong adult
  // words are joined to in joined_keywords() and that plain_agreed_entries
  // looks for; a line "-word" names a strong word that is never joined.
  std::size_t add_vocabulary(std::string_view content);
  // Joins of a strong adult word with a word of the vocabulary or another
  // strong word that the sources' names hold (see ostrand_lists_joins.h),
  // judged against the common words, run_on_words and innocent_names.
  std::vector<JoinedKeyword> joined_keywords(const CommonWords& run_on_words, std::string_view innocent_names,
                                             JoinRules rules = {}) const;

  // The listed names that name a family (see plain_families), sorted;
  // empty without it. build() still writes one guarded when another guard
  // asks for it (a common word it ends, the guard list, an allowed domain).
  std::vector<std::string> family_names() const;
  // The families that outweigh a common word (see plain_large_families),
  // sorted; empty without it.
  std::vector<std::string> large_families() const;

  // The sources (numbered from 0 in the order added) that list name, bare
  // or with www.; its www. form is looked up too.
  std::vector<int> sources_of(std::string_view name) const;
  // True when the text holds a keyword or a strong adult word.
  bool marked_adult(std::string_view text) const;

 private:
  std::vector<std::string> names_;  // plain host names, in input order
  // The sources that list each name, its www. dropped, one bit each.
  std::unordered_map<std::string, std::uint32_t> source_bits_;
  int sources_ = 0;
  bool guard_by_default_ = false;
  std::vector<std::string> adult_words_;
  std::vector<std::string> vocabulary_;
  std::vector<std::string> unjoined_;
  std::vector<std::string> keywords_;
  std::vector<std::string> good_keywords_;
  std::size_t family_min_names_ = 0;
  std::size_t large_family_min_names_ = 0;
  std::size_t single_source_family_min_names_ = 0;
  bool plain_agreed_entries_ = false;
  // True when a label begins with the end of a good keyword ("xvideos"
  // after "jeu" in "jeuxvideos"): written plain, it would forbid the
  // innocent names that hold the good keyword.
  bool good_keyword_runs_into(std::string_view label) const;
  // The listed names with at least min_names members (see plain_families).
  std::vector<std::string> families_of(std::size_t min_names) const;
  std::vector<std::string> popular_;
  std::vector<std::string> reviewed_adult_;
  std::vector<std::string> allowed_;
  std::vector<std::string> guard_list_;
  CommonWords words_;
  BuildCounts read_counts_;
};

}  // namespace ostrand::lists
