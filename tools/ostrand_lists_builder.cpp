#include "tools/ostrand_lists_builder.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_set>

#include "filter/domain_database.h"
#include "tools/ostrand_lists_source.h"
#include "tools/ostrand_lists_writer.h"

namespace ostrand::lists {

namespace {

// Calls visit(line) for each line of text (LF or CR LF).
template <class Visit>
void for_each_line(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    visit(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
}

// Calls take(name) for each plain host name of a blocklist text; the
// counts grow by what was read and what was not a plain host name.
template <class Take>
void read_names(std::string_view content, BuildCounts& counts, Take&& take) {
  for_each_line(content, [&](std::string_view line) {
    ++counts.lines;
    const SourceLine parsed = parse_source_line(line);
    if (parsed.blank_or_comment) {
      ++counts.blank_or_comment;
      return;
    }
    if (parsed.unusable) {
      ++counts.entries_read;
      ++counts.not_plain;
    }
    for (std::string_view raw : parsed.names) {
      ++counts.entries_read;
      if (auto name = plain_host_name(raw))
        take(std::move(*name));
      else
        ++counts.not_plain;
    }
  });
}

}  // namespace

namespace {

std::string_view without_www(std::string_view name) {
  return name.starts_with("www.") && name.size() > 4 ? name.substr(4) : name;
}

// Appends the words of a list, one a line, to words: '#' comments and
// blanks dropped, the rest lower-cased; with a count line first, that line
// skipped. The count of words read.
std::size_t append_words(std::vector<std::string>& words, std::string_view content, bool count_line) {
  const std::size_t before = words.size();
  for_each_line(content, [&](std::string_view line) {
    if (count_line) {
      count_line = false;
      return;
    }
    line = line.substr(0, line.find('#'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) return;
    std::string word(line);
    for (char& c : word)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    words.push_back(std::move(word));
  });
  return words.size() - before;
}

}  // namespace

void ListBuilder::add_source(std::string_view content) {
  const std::uint32_t bit = std::uint32_t{1} << (sources_ < 31 ? sources_ : 31);
  ++sources_;
  read_names(content, read_counts_, [&](std::string name) {
    source_bits_[std::string(without_www(name))] |= bit;
    names_.push_back(std::move(name));
  });
}

std::vector<int> ListBuilder::sources_of(std::string_view name) const {
  std::vector<int> sources;
  const auto found = source_bits_.find(std::string(without_www(name)));
  if (found == source_bits_.end()) return sources;
  for (int i = 0; i < 32; ++i)
    if ((found->second >> i) & 1) sources.push_back(i);
  return sources;
}

bool ListBuilder::marked_adult(std::string_view text) const {
  return holds_any_word(text, keywords_) || holds_any_word(text, adult_words_);
}

std::size_t ListBuilder::add_adult_words(std::string_view content) {
  return append_words(adult_words_, content, false);
}

std::size_t ListBuilder::add_vocabulary(std::string_view content) {
  std::vector<std::string> words;
  const std::size_t count = append_words(words, content, false);
  for (std::string& word : words) {
    if (word.starts_with('-'))
      unjoined_.push_back(word.substr(1));
    else
      vocabulary_.push_back(std::move(word));
  }
  return count;
}

std::vector<JoinedKeyword> ListBuilder::joined_keywords(const CommonWords& run_on_words,
                                                        std::string_view innocent_names,
                                                        JoinRules rules) const {
  JoinInputs inputs{.strong_words = adult_words_,
                    .vocabulary = vocabulary_,
                    .unjoined = unjoined_,
                    .keywords = keywords_,
                    .names = {source_bits_.begin(), source_bits_.end()},
                    .innocent_names = innocent_names,
                    .common_words = &words_,
                    .run_on_words = &run_on_words};
  return ostrand::lists::joined_keywords(inputs, rules);
}

std::size_t ListBuilder::add_keywords(std::string_view content) {
  return append_words(keywords_, content, true);
}

std::size_t ListBuilder::add_good_keywords(std::string_view content) {
  return append_words(good_keywords_, content, true);
}

std::size_t ListBuilder::add_popular(std::string_view content) {
  return append_words(popular_, content, false);
}

std::size_t ListBuilder::add_reviewed_adult(std::string_view content) {
  return append_words(reviewed_adult_, content, false);
}

std::size_t ListBuilder::add_allowed(std::string_view content) {
  BuildCounts counts;
  read_names(content, counts, [&](std::string name) { allowed_.push_back(std::move(name)); });
  return counts.not_plain;
}

std::size_t ListBuilder::add_guard_list(std::string_view content) {
  BuildCounts counts;
  read_names(content, counts, [&](std::string name) { guard_list_.push_back(std::move(name)); });
  return counts.not_plain;
}

namespace {

// The entries of listed that forbid domain: those that land in its bucket
// and occur in it judged as the program judges it, with a dot in front (so
// a guarded entry ".x.com", which must end it, is found for x.com and its
// subdomains). Every substring of the dotted domain is looked up.
template <class Set, class Take>
void entries_forbidding(const Set& listed, std::string_view domain, Take&& take) {
  const std::optional<int> bucket = host_bucket(domain);
  if (!bucket) return;
  std::string dotted;
  dotted.reserve(domain.size() + 1);
  dotted += '.';
  dotted += domain;
  const std::string_view judged = dotted;
  for (std::size_t start = 0; start < judged.size(); ++start)
    for (std::size_t length = 1; start + length <= judged.size(); ++length) {
      const std::string_view part = judged.substr(start, length);
      if (part.starts_with('.') && start + length != judged.size()) continue;
      if (listed.contains(part) && host_bucket(part) == bucket) take(part);
    }
}

template <class Set>
bool forbids(const Set& listed, std::string_view domain) {
  bool found = false;
  entries_forbidding(listed, domain, [&](std::string_view) { found = true; });
  return found;
}

std::string_view first_label(std::string_view name) { return name.substr(0, name.find('.')); }

std::string with_dot(std::string_view name) {
  std::string dotted;
  dotted.reserve(name.size() + 1);
  dotted += '.';
  dotted += name;
  return dotted;
}

// The shortest end of a good keyword that counts as running into a label.
constexpr std::size_t k_min_run_in = 4;
// The shortest common word that a label ending with it counts as built
// from: words of one or two letters ("on", "de") end nearly every label.
constexpr std::size_t k_min_word_at_end = 3;

}  // namespace

std::vector<std::string> ListBuilder::family_names() const { return families_of(family_min_names_); }

std::vector<std::string> ListBuilder::large_families() const {
  return large_family_min_names_ ? families_of(std::max(large_family_min_names_, family_min_names_))
                                 : std::vector<std::string>{};
}

bool ListBuilder::good_keyword_runs_into(std::string_view label) const {
  return std::ranges::any_of(good_keywords_, [&](const std::string& good) {
    for (std::size_t start = 1; start + k_min_run_in <= good.size(); ++start)
      if (label.starts_with(std::string_view(good).substr(start))) return true;
    return false;
  });
}

std::vector<std::string> ListBuilder::families_of(std::size_t min_names) const {
  std::vector<std::string> families;
  if (!family_min_names_) return families;
  // For each listed name, the other names that end with it inside a label,
  // counted, and the sources that list them.
  std::unordered_set<std::string_view> listed;
  for (const auto& [name, bits] : source_bits_) listed.insert(name);
  std::unordered_map<std::string_view, std::pair<std::size_t, std::uint32_t>> members;
  for (const auto& [name, bits] : source_bits_) {
    const std::string_view view = name;
    for (std::size_t start = 1; start < view.size(); ++start) {
      const std::string_view end = view.substr(start);
      if (end.find('.') == std::string_view::npos) break;
      if (view[start - 1] == '.' || end.starts_with('.')) continue;
      const auto found = listed.find(end);
      if (found == listed.end()) continue;
      auto& [count, sources] = members[*found];
      ++count;
      sources |= bits;
    }
  }
  // A name one source lists whose first label is a common word or ends with
  // one ("girls.com", "xart.com", "oncams.com") names no family: innocent
  // names end with that word too ("dressygirls", "flaxart",
  // "precisioncams").
  std::unordered_set<std::string_view> words_at_ends;
  if (single_source_family_min_names_ && !words_.empty()) {
    std::unordered_set<std::string_view> ends;
    for (const auto& [name, found] : members) {
      const std::string_view label = first_label(name);
      for (std::size_t start = 0; start + k_min_word_at_end <= label.size(); ++start)
        ends.insert(label.substr(start));
    }
    words_at_ends = words_.words_among(ends);
  }
  const auto ends_with_word = [&](std::string_view label) {
    for (std::size_t start = 0; start + k_min_word_at_end <= label.size(); ++start)
      if (words_at_ends.contains(label.substr(start))) return true;
    return false;
  };
  for (const auto& [name, found] : members) {
    const std::string_view label = first_label(name);
    const int own_sources = std::popcount(source_bits_.find(std::string(name))->second);
    const bool corroborated =
        own_sources >= 2 || (single_source_family_min_names_ &&
                             found.first >= single_source_family_min_names_ && !ends_with_word(label));
    if (found.first >= min_names && std::popcount(found.second) >= 2 && corroborated &&
        label.find_first_not_of("0123456789-") != std::string_view::npos && !good_keyword_runs_into(label))
      families.emplace_back(name);
  }
  std::sort(families.begin(), families.end());
  return families;
}

BuildResult ListBuilder::build(OverMatchPolicy policy) const {
  BuildResult result;
  BuildCounts& counts = result.counts;
  counts = read_counts_;

  std::vector<std::string> names = names_;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  counts.duplicates = names_.size() - names.size();

  {
    const std::unordered_set<std::string_view> listed(names.begin(), names.end());
    std::map<std::string, std::vector<std::string>> forbidding;
    for (const std::string& domain : allowed_)
      for (const std::string& form : {domain, "www." + domain})
        entries_forbidding(listed, form,
                           [&](std::string_view entry) { forbidding[std::string(entry)].push_back(domain); });
    for (auto& [entry, domains] : forbidding) {
      std::sort(domains.begin(), domains.end());
      domains.erase(std::unique(domains.begin(), domains.end()), domains.end());
      result.over_matches.push_back({entry, std::move(domains)});
    }
  }

  // A popular name that one source alone lists and that no adult word
  // marks is left out: a second source, the word test or a person's review
  // must say it is adult before the lists forbid a site many people visit.
  if (!popular_.empty()) {
    const std::unordered_set<std::string_view> popular(popular_.begin(), popular_.end());
    const std::unordered_set<std::string_view> reviewed(reviewed_adult_.begin(), reviewed_adult_.end());
    const std::size_t before = names.size();
    std::erase_if(names, [&](const std::string& name) {
      const std::string_view domain = without_www(name);
      return popular.contains(domain) && sources_of(domain).size() == 1 && !marked_adult(domain) &&
             !reviewed.contains(domain);
    });
    counts.uncorroborated = before - names.size();
  }

  // Guards decided from the entries themselves: a first label that ends a
  // longer common word, or a name on the guard list.
  std::unordered_set<std::string_view> word_ends;
  if (!words_.empty()) {
    std::unordered_set<std::string_view> labels;
    for (const std::string& name : names) labels.insert(first_label(name));
    word_ends = words_.word_ends_among(labels);
  }
  const std::unordered_set<std::string_view> guard_listed(guard_list_.begin(), guard_list_.end());
  // With guard_by_default, an entry is plain only when its first label
  // holds a strong adult word (then any name holding it is adult as well),
  // when it names a family of listed names, or when two sources agree on it
  // and its first label holds a word of the adult vocabulary.
  auto holds_adult_word = [&](std::string_view name) {
    return holds_any_word(first_label(name), adult_words_);
  };
  const std::vector<std::string> family_list = family_names();
  const std::unordered_set<std::string_view> families(family_list.begin(), family_list.end());
  auto agreed = [&](std::string_view name) {
    const std::string_view label = first_label(without_www(name));
    return plain_agreed_entries_ && holds_any_word(label, vocabulary_) && !good_keyword_runs_into(label) &&
           sources_of(name).size() >= 2;
  };
  auto substring_wanted = [&](std::string_view name) {
    return holds_adult_word(name) || families.contains(without_www(name)) || agreed(name);
  };
  // A large family outweighs the common word its first label ends.
  const std::vector<std::string> large_list = large_families();
  const std::unordered_set<std::string_view> large(large_list.begin(), large_list.end());
  auto ends_word = [&](std::string_view name) {
    return word_ends.contains(first_label(name)) && !large.contains(without_www(name));
  };
  auto guarded_by_itself = [&](std::string_view name) {
    return ends_word(name) || guard_listed.contains(name) || (guard_by_default_ && !substring_wanted(name));
  };

  if (!allowed_.empty()) {
    // What those guards alone leave over-matching, measured before the
    // allowed domains are taken into account.
    std::unordered_set<std::string> unchecked;
    for (const std::string& name : names) unchecked.insert(guarded_by_itself(name) ? with_dot(name) : name);
    const std::unordered_set<std::string_view> view(unchecked.begin(), unchecked.end());
    for (const std::string& domain : allowed_) {
      counts.allowed_forbidden_unchecked += forbids(view, domain);
      counts.allowed_www_forbidden_unchecked += forbids(view, "www." + domain);
    }
  }

  std::unordered_set<std::string_view> over_matching;
  if (policy != OverMatchPolicy::report)
    for (const OverMatch& match : result.over_matches) over_matching.insert(match.entry);

  // Each name as it will be written: plain, guarded, or left out.
  enum class Reason { allowed, word_end, listed, by_default };
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, Reason>> guarded;
  for (const std::string& name : names) {
    if (over_matching.contains(name)) {
      if (policy == OverMatchPolicy::guard)
        guarded.emplace_back(with_dot(name), Reason::allowed);
      else
        ++counts.over_matching;
    } else if (ends_word(name)) {
      guarded.emplace_back(with_dot(name), Reason::word_end);
    } else if (guard_listed.contains(name)) {
      guarded.emplace_back(with_dot(name), Reason::listed);
    } else if (guard_by_default_ && !substring_wanted(name)) {
      guarded.emplace_back(with_dot(name), Reason::by_default);
    } else {
      plain.push_back(name);
      if (guard_by_default_)
        ++(holds_adult_word(name)                 ? counts.substring_adult_word
           : families.contains(without_www(name)) ? counts.substring_family
                                                  : counts.substring_agreed);
    }
  }
  if (policy != OverMatchPolicy::report) {
    // A guard still forbids the allowed domains at or under its own domain.
    std::unordered_set<std::string_view> guards;
    for (const auto& guard : guarded) guards.insert(guard.first);
    // Copies: the erasing below moves the texts that guards views.
    std::unordered_set<std::string> still_over_matching;
    for (const std::string& domain : allowed_)
      for (const std::string& form : {domain, "www." + domain})
        entries_forbidding(guards, form, [&](std::string_view entry) { still_over_matching.emplace(entry); });
    const std::size_t before = guarded.size();
    std::erase_if(guarded, [&](const auto& guard) { return still_over_matching.contains(guard.first); });
    counts.over_matching += before - guarded.size();
  }
  for (const auto& [guard, reason] : guarded)
    ++(reason == Reason::allowed    ? counts.guarded
       : reason == Reason::word_end ? counts.guarded_word_end
       : reason == Reason::listed   ? counts.guarded_listed
                                    : counts.guarded_default);

  result.must_be_found = plain;
  for (const auto& guard : guarded) {
    result.must_be_found.push_back(guard.first.substr(1));
    result.must_be_found.push_back("www" + guard.first);
  }

  // An entry that ends with another listed entry, both judged with a dot in
  // front, is forbidden by it already (same top-level domain and character
  // before the last dot, so the same bucket), and so is everything it
  // would forbid. The shortest such entries stay.
  std::vector<std::string> candidates = plain;
  for (const auto& guard : guarded) candidates.push_back(guard.first);
  const std::unordered_set<std::string_view> listed(candidates.begin(), candidates.end());
  for (const std::string& entry : candidates) {
    const std::string dotted = entry.starts_with('.') ? entry : with_dot(entry);
    const std::string_view view = dotted;
    const std::optional<int> bucket = host_bucket(view);
    std::size_t covered_at = 0;
    for (std::size_t start = 0; start < view.size() && !covered_at; ++start) {
      const std::string_view end = view.substr(start);
      if (end != entry && listed.contains(end) && host_bucket(end) == bucket) covered_at = start + 1;
    }
    if (!covered_at)
      result.kept.push_back(entry);
    else if (view[covered_at - 1] == '.' || (covered_at >= 2 && view[covered_at - 2] == '.'))
      ++counts.under_parent;
    else
      ++counts.ends_with_entry;
  }
  std::sort(result.kept.begin(), result.kept.end());
  counts.kept = result.kept.size();
  return result;
}

}  // namespace ostrand::lists
