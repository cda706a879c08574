#include "tools/ostrand_lists_joins.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace ostrand::lists {

namespace {

// Endings that leave a word what it was ("escorted", "fetishism"): a strong
// word going on with one of them runs into nothing innocent.
constexpr std::string_view k_word_endings[] = {
    "s",   "es",   "ed",  "er",   "ers",   "ing", "ings", "y",    "ies", "ier",  "iest", "ness", "e",   "ly",
    "ism", "isms", "ist", "ists", "istic", "ic",  "ous",  "uous", "ion", "ions", "or",   "ors",  "ish", "ity",
};

// The lines of text (each followed by '\n') that hold word.
std::vector<std::string_view> lines_holding(std::string_view text, std::string_view word) {
  std::vector<std::string_view> lines;
  for (std::size_t at = text.find(word); at != std::string_view::npos;) {
    const std::size_t newline_before = text.rfind('\n', at);
    const std::size_t begin = newline_before == std::string_view::npos ? 0 : newline_before + 1;
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(begin, end - begin));
    if (end == std::string_view::npos) break;
    at = text.find(word, end);
  }
  return lines;
}

}  // namespace

std::string_view site_of(std::string_view name) {
  const std::size_t last = name.rfind('.');
  if (last == std::string_view::npos || last == 0) return name;
  const std::size_t second = name.rfind('.', last - 1);
  if (second == std::string_view::npos) return name;
  if (last - second - 1 > 3) return name.substr(second + 1);
  const std::size_t third = second == 0 ? std::string_view::npos : name.rfind('.', second - 1);
  return third == std::string_view::npos ? name : name.substr(third + 1);
}

std::vector<JoinedKeyword> joined_keywords(const JoinInputs& in, JoinRules rules) {
  std::vector<std::string> strong_words;  // those joined
  for (const std::string& word : in.strong_words)
    if (std::find(in.unjoined.begin(), in.unjoined.end(), word) == in.unjoined.end())
      strong_words.push_back(word);
  // Which strong words may come first and which last, each looked up once.
  std::unordered_map<std::string_view, bool> may_come_first, may_come_last;
  for (const std::string& word : strong_words) {
    may_come_first[word] = !in.common_words || !in.common_words->longer_word_ends_with(word);
    may_come_last[word] = !in.run_on_words || !in.run_on_words->longer_word_begins_with(word, k_word_endings);
  }
  const auto first_ok = [&](const std::string& word) {
    const auto found = may_come_first.find(word);
    return found == may_come_first.end() || found->second;
  };
  const auto last_ok = [&](const std::string& word) {
    const auto found = may_come_last.find(word);
    return found == may_come_last.end() || found->second;
  };

  // Every join of every strong word. A keyword that is one of them (a join
  // kept before) marks nothing here: the joins are judged as if new.
  std::map<std::string_view, std::set<std::string>> joins_of;
  std::set<std::string_view> all_joins;
  for (const std::string& strong : strong_words) {
    std::set<std::string>& joins = joins_of[strong];
    for (const std::vector<std::string>* words : {&in.vocabulary, &std::as_const(strong_words)})
      for (const std::string& other : *words) {
        if (other == strong) continue;
        if (first_ok(strong) && last_ok(other)) joins.insert(strong + other);
        if (last_ok(strong) && first_ok(other)) joins.insert(other + strong);
      }
    all_joins.insert(joins.begin(), joins.end());
  }
  std::vector<std::string> keywords;
  for (const std::string& keyword : in.keywords)
    if (!all_joins.contains(keyword)) keywords.push_back(keyword);

  // The sites of the names that no keyword marks, with their sources, one
  // site a line.
  std::unordered_map<std::string_view, std::uint32_t> site_sources;
  for (const auto& [name, sources] : in.names)
    if (!holds_any_word(name, keywords)) site_sources[site_of(name)] |= sources;
  std::string sites;
  for (const auto& [site, sources] : site_sources) (sites += site) += '\n';

  std::map<std::string, std::size_t> kept;
  for (const auto& [strong, joins] : joins_of) {
    // Every join holds the strong word: only the sites that hold it count.
    const std::vector<std::string_view> holding = lines_holding(sites, strong);
    for (const std::string& join : joins) {
      if (holds_any_word(join, keywords)) continue;
      std::size_t count = 0;
      std::uint32_t sources = 0;
      for (std::string_view site : holding)
        if (site.find(join) != std::string_view::npos) {
          ++count;
          sources |= site_sources.at(site);
        }
      if (count < rules.min_sites || static_cast<std::size_t>(std::popcount(sources)) < rules.min_sources)
        continue;
      if (in.innocent_names.find(join) != std::string_view::npos) continue;
      if (in.common_words && in.common_words->some_word_holds(join)) continue;
      kept.emplace(join, count);
    }
  }
  std::vector<JoinedKeyword> result;
  for (const auto& [join, count] : kept) {
    const bool holds_shorter = std::any_of(kept.begin(), kept.end(), [&](const auto& other) {
      return other.first != join && join.find(other.first) != std::string::npos;
    });
    if (!holds_shorter) result.push_back({join, count});
  }
  return result;
}

}  // namespace ostrand::lists
