/*
 * Loads the word lists and the domain database into one FilterSet and combines their answers into
 * verdicts. For a host the keyword lists are asked first, then the user site lists, and the domain
 * database only when none of them has decided.
 */
#include "filter/filter_set.h"

namespace ostrand {

std::unique_ptr<FilterSet> load_filter_set(const std::string& lists_dir) {
  auto set = std::make_unique<FilterSet>();
  set->domains = load_bad_list(lists_dir);
  set->bad_keywords = load_word_list(lists_dir + "/bad_keywords");
  set->good_keywords = load_word_list(lists_dir + "/good_keywords");
  set->good_user_sites = load_word_list(lists_dir + "/good_user_sites");
  set->bad_user_sites = load_word_list(lists_dir + "/bad_user_sites");
  set->unicode_words = load_unicode_words(lists_dir + "/" + k_unicode_words_file);
  return set;
}

bool title_is_forbidden(const keywords& bad_keywords, const keywords& good_keywords, std::string_view title) {
  if (contains_any(good_keywords, title)) return false;
  return contains_any(bad_keywords, title);
}

bool host_is_forbidden(const bad_list& domains, const keywords& bad_keywords, const keywords& good_keywords,
                       const keywords& good_user_sites, const keywords& bad_user_sites,
                       std::string_view host) {
  // A good keyword only cancels the bad keywords: the host still goes on to the site lists and the
  // database.
  if (!contains_any(good_keywords, host) && contains_any(bad_keywords, host)) return true;
  // Asked before the bad sites, so a host matching both lists is allowed here.
  if (contains_any(good_user_sites, host)) return false;
  if (contains_any(bad_user_sites, host)) return true;
  return contains_domain(domains, host);
}

// Keeps the order of tests in host_is_forbidden; a change to one must be made in both.
bool host_is_forbidden_literal(const FilterSet& set, std::string_view host) {
  if (!set.good_keywords.any_occurs_in_literal(host) && set.bad_keywords.any_occurs_in_literal(host))
    return true;
  if (set.good_user_sites.any_occurs_in_literal(host)) return false;
  if (set.bad_user_sites.any_occurs_in_literal(host)) return true;
  return contains_domain_literal(set.domains, host);
}

std::size_t memory_bytes(const FilterSet& set) {
  // The database's bucket array sits behind a pointer, so sizeof(FilterSet) does not already
  // include it.
  return sizeof(FilterSet) + set.domains.memory_bytes() + set.bad_keywords.memory_bytes() +
         set.good_keywords.memory_bytes() + set.good_user_sites.memory_bytes() +
         set.bad_user_sites.memory_bytes() + set.unicode_words.memory_bytes();
}

}  // namespace ostrand
