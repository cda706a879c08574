#include "tools/ostrand_lists_builder.h"

#include <algorithm>
#include <map>
#include <unordered_set>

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

void ListBuilder::add_source(std::string_view content) {
  read_names(content, read_counts_, [&](std::string name) { names_.push_back(std::move(name)); });
}

std::size_t ListBuilder::add_allowed(std::string_view content) {
  BuildCounts counts;
  read_names(content, counts, [&](std::string name) { allowed_.push_back(std::move(name)); });
  return counts.not_plain;
}

namespace {

// The entries of listed that forbid domain: those that occur in it and
// land in its bucket. Every substring of the domain is looked up.
template <class Set, class Take>
void entries_forbidding(const Set& listed, std::string_view domain, Take&& take) {
  const int bucket = bucket_of_host(domain);
  for (std::size_t start = 0; start < domain.size(); ++start)
    for (std::size_t length = 1; start + length <= domain.size(); ++length) {
      const std::string_view part = domain.substr(start, length);
      if (listed.contains(part) && bucket_of_host(part) == bucket) take(part);
    }
}

}  // namespace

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
      entries_forbidding(listed, domain, [&](std::string_view entry) { forbidding[std::string(entry)].push_back(domain); });
    for (auto& [entry, domains] : forbidding) {
      std::sort(domains.begin(), domains.end());
      domains.erase(std::unique(domains.begin(), domains.end()), domains.end());
      result.over_matches.push_back({entry, std::move(domains)});
    }
  }

  std::vector<std::string> guarded;
  if (policy != OverMatchPolicy::report) {
    std::unordered_set<std::string_view> over_matching;
    for (const OverMatch& match : result.over_matches) over_matching.insert(match.entry);
    std::erase_if(names, [&](const std::string& name) { return over_matching.contains(name); });
    if (policy == OverMatchPolicy::guard) {
      for (const OverMatch& match : result.over_matches) guarded.push_back("." + match.entry);
      const std::unordered_set<std::string_view> guards(guarded.begin(), guarded.end());
      std::unordered_set<std::string_view> still_over_matching;
      for (const std::string& domain : allowed_)
        entries_forbidding(guards, domain, [&](std::string_view entry) { still_over_matching.insert(entry); });
      std::erase_if(guarded, [&](const std::string& guard) { return still_over_matching.contains(guard); });
      counts.guarded = guarded.size();
    }
    counts.over_matching = result.over_matches.size() - counts.guarded;
  }
  result.must_be_found = names;
  for (const std::string& guard : guarded) result.must_be_found.push_back("www" + guard);

  // A name that ends with another listed name (or a guarded entry) is
  // forbidden by it already: same top-level domain and character before
  // the last dot, so the same bucket. The shortest such names stay.
  std::unordered_set<std::string_view> listed(names.begin(), names.end());
  listed.insert(guarded.begin(), guarded.end());
  for (const std::string& name : names) {
    const std::string_view view = name;
    std::size_t covered_at = 0;
    for (std::size_t start = 1; start < view.size() && !covered_at; ++start)
      if (listed.contains(view.substr(start)) && bucket_of_host(view.substr(start)) == bucket_of_host(view))
        covered_at = start;
    if (!covered_at)
      result.kept.push_back(name);
    else if (view[covered_at - 1] == '.' || view[covered_at] == '.')
      ++counts.under_parent;
    else
      ++counts.ends_with_entry;
  }
  result.kept.insert(result.kept.end(), guarded.begin(), guarded.end());
  std::sort(result.kept.begin(), result.kept.end());
  counts.kept = result.kept.size();
  return result;
}

}  // namespace ostrand::lists
