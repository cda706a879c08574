// The FilterSet: the domain database, the four user word lists and the
// Unicode word list for titles, loaded together, judged against together
// and replaced only as a whole, plus the two verdicts the monitor and the
// address test ask for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "filter/domain_database.h"
#include "filter/unicode_words.h"
#include "filter/word_list.h"

namespace ostrand {

// Where the program keeps its lists, relative to its own directory.
inline constexpr const char* k_lists_dir = "lists";

struct FilterSet {
  bad_list domains;
  keywords bad_keywords;
  keywords good_keywords;
  keywords good_user_sites;
  keywords bad_user_sites;
  UnicodeWords unicode_words;
};

// Builds a FilterSet from the list files in lists_dir, each container
// complete before the next: the domain database, then bad_keywords,
// good_keywords, good_user_sites, bad_user_sites, unicode_words. Never fails: a missing
// file is an empty list.
std::unique_ptr<FilterSet> load_filter_set(const std::string& lists_dir = k_lists_dir);

// A title is forbidden when it holds a bad keyword and no good keyword.
// The caller lowers the title.
bool title_is_forbidden(const keywords& bad_keywords, const keywords& good_keywords, std::string_view title);

// forbidden = (no good keyword and a bad keyword)
//          or (not a good user site and (a bad user site or in the database))
bool host_is_forbidden(const bad_list& domains, const keywords& bad_keywords, const keywords& good_keywords,
                       const keywords& good_user_sites, const keywords& bad_user_sites,
                       std::string_view host);

// The host verdict with every list scanned entry by entry: the reference
// that host_is_forbidden is tested and measured against.
bool host_is_forbidden_literal(const FilterSet& set, std::string_view host);

// Bytes held by the loaded FilterSet.
std::size_t memory_bytes(const FilterSet& set);

inline bool title_is_forbidden(const FilterSet& set, std::string_view title) {
  return title_is_forbidden(set.bad_keywords, set.good_keywords, title);
}

inline bool host_is_forbidden(const FilterSet& set, std::string_view host) {
  return host_is_forbidden(set.domains, set.bad_keywords, set.good_keywords, set.good_user_sites,
                           set.bad_user_sites, host);
}

}  // namespace ostrand
