#include "tools/ostrand_lists_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "filter/domain_database.h"
#include "filter/filter_set.h"
#include "filter/word_list.h"
#include "tools/ostrand_lists_builder.h"
#include "tools/ostrand_lists_words.h"
#include "tools/ostrand_lists_writer.h"

namespace ostrand::lists {

namespace {

constexpr const char* k_usage =
    "usage: ostrand-lists --out DIR [--check-against FILE]... [--drop-overmatching | --guard-overmatching] "
    "[--common-words FILE]... [--guard-list FILE]... [--guard-all] [--adult-words FILE]... [--family-entries "
    "N "
    "[--large-families N] [--single-source-families N]] [--agreed-vocabulary FILE]... [--good-keywords "
    "FILE]... [--keywords "
    "FILE]... "
    "[--corroborate FILE]... [--reviewed-adult FILE]... [--popular FILE [--write-guard-list FILE]] "
    "[--measure FILE]... [--joined-keywords VOCABULARY --run-on-words FILE...] SOURCE...";
// Each over-matching entry names this many allowed domains, then a count.
constexpr std::size_t k_domains_shown = 3;
constexpr std::size_t k_misses_shown = 10;

struct Options {
  std::string out_dir;
  std::vector<std::string> sources;
  std::vector<std::string> allowed_files;
  std::vector<std::string> word_files;
  std::vector<std::string> guard_files;
  std::vector<std::string> adult_word_files;
  std::vector<std::string> keyword_files;
  std::vector<std::string> good_keyword_files;
  std::string family_min_names;
  std::string large_family_min_names;
  std::string single_source_family_min_names;
  std::vector<std::string> corroborate_files;
  std::vector<std::string> reviewed_files;
  std::vector<std::string> measure_files;
  std::vector<std::string> vocabulary_files;         // for the joined keywords
  std::vector<std::string> agreed_vocabulary_files;  // for the agreed entries
  std::vector<std::string> run_on_word_files;
  bool guard_all = false;
  std::string popular_file;
  std::string guard_list_out;
  OverMatchPolicy policy = OverMatchPolicy::report;
};

// Options that take one value, and where it goes.
struct ValueOption {
  std::string_view name;
  const char* problem;  // when the value is missing
  std::string* single;
  std::vector<std::string>* many;
};

// nullptr on success, else what is wrong with the command line.
const char* parse_options(std::span<const std::string> args, Options& options) {
  const ValueOption value_options[] = {
      {"--out", "--out needs a folder", &options.out_dir, nullptr},
      {"--check-against", "--check-against needs a file", nullptr, &options.allowed_files},
      {"--common-words", "--common-words needs a file", nullptr, &options.word_files},
      {"--guard-list", "--guard-list needs a file", nullptr, &options.guard_files},
      {"--popular", "--popular needs a file", &options.popular_file, nullptr},
      {"--write-guard-list", "--write-guard-list needs a file", &options.guard_list_out, nullptr},
      {"--adult-words", "--adult-words needs a file", nullptr, &options.adult_word_files},
      {"--keywords", "--keywords needs a file", nullptr, &options.keyword_files},
      {"--good-keywords", "--good-keywords needs a file", nullptr, &options.good_keyword_files},
      {"--family-entries", "--family-entries needs a number of names", &options.family_min_names, nullptr},
      {"--large-families", "--large-families needs a number of names", &options.large_family_min_names,
       nullptr},
      {"--single-source-families", "--single-source-families needs a number of names",
       &options.single_source_family_min_names, nullptr},
      {"--corroborate", "--corroborate needs a file", nullptr, &options.corroborate_files},
      {"--reviewed-adult", "--reviewed-adult needs a file", nullptr, &options.reviewed_files},
      {"--measure", "--measure needs a file", nullptr, &options.measure_files},
      {"--joined-keywords", "--joined-keywords needs the adult vocabulary", nullptr,
       &options.vocabulary_files},
      {"--run-on-words", "--run-on-words needs a file", nullptr, &options.run_on_word_files},
      {"--agreed-vocabulary", "--agreed-vocabulary needs the adult vocabulary", nullptr,
       &options.agreed_vocabulary_files},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto value = std::find_if(std::begin(value_options), std::end(value_options),
                                    [&](const ValueOption& option) { return option.name == arg; });
    if (value != std::end(value_options)) {
      if (++i == args.size()) return value->problem;
      (value->single ? *value->single : value->many->emplace_back()) = args[i];
    } else if (arg == "--drop-overmatching" || arg == "--guard-overmatching") {
      const auto policy = arg == "--drop-overmatching" ? OverMatchPolicy::drop : OverMatchPolicy::guard;
      if (options.policy != OverMatchPolicy::report && options.policy != policy)
        return "--drop-overmatching and --guard-overmatching exclude each other";
      options.policy = policy;
    } else if (arg == "--guard-all") {
      options.guard_all = true;
    } else if (arg.starts_with("--")) {
      return "unknown option";
    } else {
      options.sources.emplace_back(arg);
    }
  }
  if (options.out_dir.empty()) return "no output folder (--out)";
  if (options.sources.empty()) return "no blocklist given";
  if (options.policy != OverMatchPolicy::report && options.allowed_files.empty())
    return "--drop-overmatching and --guard-overmatching need --check-against";
  const auto bad_count = [](const std::string& count) {
    return !count.empty() && (count.find_first_not_of("0123456789") != std::string::npos ||
                              count.size() > 6 || std::stoul(count) == 0);
  };
  if (bad_count(options.family_min_names)) return "--family-entries needs a number of names from 1 to 999999";
  if (bad_count(options.large_family_min_names))
    return "--large-families needs a number of names from 1 to 999999";
  if (bad_count(options.single_source_family_min_names))
    return "--single-source-families needs a number of names from 1 to 999999";
  if ((!options.large_family_min_names.empty() || !options.single_source_family_min_names.empty()) &&
      options.family_min_names.empty())
    return "--large-families and --single-source-families need --family-entries";
  if (!options.guard_list_out.empty() && options.popular_file.empty())
    return "--write-guard-list needs --popular";
  if (!options.vocabulary_files.empty() &&
      (options.adult_word_files.empty() || options.run_on_word_files.empty()))
    return "--joined-keywords needs --adult-words and --run-on-words";
  return nullptr;
}

std::optional<std::string> read_file(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

bool write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  return !out.fail();
}

class Tool {
 public:
  Tool(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  int run(std::span<const std::string> args);

 private:
  int failure(const std::string& message) {
    std::fprintf(err_, "ostrand-lists: %s\n", message.c_str());
    return 1;
  }
  void print_over_matches(const BuildResult& result, OverMatchPolicy policy);
  void print_counts(const BuildCounts& c, std::size_t sources);
  int verify(const std::string& dir, const BuildResult& result, const ListBuilder& builder,
             const Options& options);
  int print_joined_keywords(const ListBuilder& builder, const Options& options);
  int measure_popular(const std::string& dir, const Options& options, const BuildResult& result);
  int measure(const std::string& dir, const std::string& file, const Options& options,
              const ListBuilder& builder);

  std::FILE* out_;
  std::FILE* err_;
};

void Tool::print_over_matches(const BuildResult& result, OverMatchPolicy policy) {
  for (const OverMatch& match : result.over_matches) {
    std::string domains;
    for (std::size_t i = 0; i < match.allowed.size() && i < k_domains_shown; ++i)
      domains += (i ? ", " : "") + match.allowed[i];
    if (match.allowed.size() > k_domains_shown)
      domains += " and " + std::to_string(match.allowed.size() - k_domains_shown) + " more";
    const bool guarded = policy == OverMatchPolicy::guard &&
                         std::binary_search(result.kept.begin(), result.kept.end(), "." + match.entry);
    const char* fate = policy == OverMatchPolicy::report ? "" : guarded ? " (guarded)" : " (left out)";
    std::fprintf(out_, "over-matching%s: %s forbids %s\n", fate, match.entry.c_str(), domains.c_str());
  }
}

void Tool::print_counts(const BuildCounts& c, std::size_t sources) {
  std::fprintf(out_, "read %zu source%s: %zu lines, %zu blank or comment, %zu entries\n", sources,
               sources == 1 ? "" : "s", c.lines, c.blank_or_comment, c.entries_read);
  std::fprintf(out_, "dropped %zu not plain host names\n", c.not_plain);
  std::fprintf(out_, "dropped %zu duplicates\n", c.duplicates);
  std::fprintf(out_, "dropped %zu over-matching\n", c.over_matching);
  std::fprintf(out_, "guarded %zu over-matching (written with a leading dot)\n", c.guarded);
  std::fprintf(out_, "guarded %zu whose first label ends a longer common word\n", c.guarded_word_end);
  std::fprintf(out_, "guarded %zu named in the guard list\n", c.guarded_listed);
  std::fprintf(out_, "guarded %zu by default\n", c.guarded_default);
  std::fprintf(out_, "written plain %zu whose first label holds a strong adult word\n",
               c.substring_adult_word);
  std::fprintf(out_, "written plain %zu that name a family of listed names\n", c.substring_family);
  std::fprintf(out_,
               "written plain %zu that two sources list, a word of the adult vocabulary in the first label\n",
               c.substring_agreed);
  std::fprintf(out_, "dropped %zu popular names that one source alone lists and no adult word marks\n",
               c.uncorroborated);
  std::fprintf(out_, "dropped %zu under a listed parent domain\n", c.under_parent);
  std::fprintf(out_, "dropped %zu ending with a shorter listed entry\n", c.ends_with_entry);
  std::fprintf(out_, "kept %zu entries\n", c.kept);
}

// The joins of strong adult words that would make keywords, judged
// against the popular names and the allowed domains too.
int Tool::print_joined_keywords(const ListBuilder& builder, const Options& options) {
  CommonWords run_on_words;
  for (const std::string& file : options.run_on_word_files) {
    const auto content = read_file(file);
    if (!content) return failure("cannot read the words in " + file);
    run_on_words.add(*content);
  }
  std::string innocent_names;
  if (!options.popular_file.empty()) {
    const auto content = read_file(options.popular_file);
    if (!content) return failure("cannot read the popular names in " + options.popular_file);
    ListBuilder reader;
    reader.add_allowed(*content);
    for (const std::string& name : reader.allowed()) (innocent_names += name) += '\n';
  }
  for (const std::string& name : builder.allowed()) (innocent_names += name) += '\n';
  for (const JoinedKeyword& join : builder.joined_keywords(run_on_words, innocent_names))
    std::fprintf(out_, "joined keyword: %s (%zu sites)\n", join.text.c_str(), join.sites);
  return 0;
}

// The round trip: the program's own loader reads the files back, and every
// name the sources listed must be forbidden by them.
int Tool::verify(const std::string& dir, const BuildResult& result, const ListBuilder& builder,
                 const Options& options) {
  const bad_list loaded = load_bad_list(dir);
  std::size_t missing = 0;
  for (const std::string& name : result.must_be_found) {
    if (contains_domain(loaded, name)) continue;
    if (++missing <= k_misses_shown)
      std::fprintf(err_, "ostrand-lists: not found after writing: %s\n", name.c_str());
  }
  if (missing)
    return failure("verification failed: " + std::to_string(missing) + " of " +
                   std::to_string(result.must_be_found.size()) +
                   " names are not forbidden by the written lists");
  std::fprintf(out_, "verified: all %zu names from the sources are forbidden by the written lists\n",
               result.must_be_found.size());
  if (options.allowed_files.empty()) return 0;
  std::size_t forbidden = 0;
  for (const std::string& domain : builder.allowed()) forbidden += contains_domain(loaded, domain);
  std::fprintf(out_, "verified: %zu of %zu must-stay-allowed domains are forbidden by the written lists\n",
               forbidden, builder.allowed().size());
  if (options.policy != OverMatchPolicy::report && forbidden)
    return failure("verification failed: over-matching entries are left in the written lists");
  return 0;
}

int Tool::run(std::span<const std::string> args) {
  Options options;
  if (const char* problem = parse_options(args, options)) {
    std::fprintf(err_, "ostrand-lists: %s\n%s\n", problem, k_usage);
    return 2;
  }

  ListBuilder builder;
  for (const std::string& source : options.sources) {
    const auto content = read_file(source);
    if (!content) return failure("cannot read blocklist " + source);
    builder.add_source(*content);
  }
  for (const std::string& file : options.allowed_files) {
    const auto content = read_file(file);
    if (!content) return failure("cannot read the allowed domains in " + file);
    if (const std::size_t ignored = builder.add_allowed(*content))
      std::fprintf(out_, "ignored %zu entries of %s that are no plain host names\n", ignored, file.c_str());
  }
  for (const std::string& file : options.word_files) {
    const auto content = read_file(file);
    if (!content) return failure("cannot read the common words in " + file);
    std::fprintf(out_, "took %zu common words from %s\n", builder.add_common_words(*content), file.c_str());
  }
  for (const std::string& file : options.guard_files) {
    const auto content = read_file(file);
    if (!content) return failure("cannot read the guard list " + file);
    if (const std::size_t ignored = builder.add_guard_list(*content))
      std::fprintf(out_, "ignored %zu entries of %s that are no plain host names\n", ignored, file.c_str());
  }

  if (options.guard_all) builder.guard_by_default();
  if (!options.family_min_names.empty()) builder.plain_families(std::stoul(options.family_min_names));
  if (!options.large_family_min_names.empty())
    builder.plain_large_families(std::stoul(options.large_family_min_names));
  if (!options.single_source_family_min_names.empty())
    builder.plain_single_source_families(std::stoul(options.single_source_family_min_names));
  if (!options.agreed_vocabulary_files.empty()) builder.plain_agreed_entries();
  // One vocabulary serves the joins and the agreed entries: a file named
  // for both is read once.
  std::vector<std::string> vocabulary_files = options.vocabulary_files;
  for (const std::string& file : options.agreed_vocabulary_files)
    if (std::ranges::find(vocabulary_files, file) == vocabulary_files.end()) vocabulary_files.push_back(file);
  const struct {
    const std::vector<std::string>& files;
    std::size_t (ListBuilder::*add)(std::string_view);
    const char* what;
  } word_inputs[] = {{options.adult_word_files, &ListBuilder::add_adult_words, "strong adult words"},
                     {options.keyword_files, &ListBuilder::add_keywords, "keywords"},
                     {options.good_keyword_files, &ListBuilder::add_good_keywords, "good keywords"},
                     {options.corroborate_files, &ListBuilder::add_popular, "popular names"},
                     {options.reviewed_files, &ListBuilder::add_reviewed_adult, "reviewed adult names"},
                     {vocabulary_files, &ListBuilder::add_vocabulary, "words of the adult vocabulary"}};
  for (const auto& input : word_inputs)
    for (const std::string& file : input.files) {
      const auto content = read_file(file);
      if (!content) return failure("cannot read the " + std::string(input.what) + " in " + file);
      std::fprintf(out_, "took %zu %s from %s\n", (builder.*input.add)(*content), input.what, file.c_str());
    }

  if (!options.vocabulary_files.empty())
    if (const int code = print_joined_keywords(builder, options)) return code;

  const BuildResult result = builder.build(options.policy);
  print_over_matches(result, options.policy);
  print_counts(result.counts, options.sources.size());
  if (!options.allowed_files.empty()) {
    std::size_t forbidden = 0;
    for (const OverMatch& match : result.over_matches) forbidden += match.allowed.size();
    std::fprintf(out_,
                 "checked against %zu must-stay-allowed domains: %zu entries would forbid %zu of them\n",
                 builder.allowed().size(), result.over_matches.size(), forbidden);
    std::fprintf(
        out_,
        "unchecked, the guards decided from the entries themselves would leave %zu of them forbidden "
        "bare, %zu with www.\n",
        result.counts.allowed_forbidden_unchecked, result.counts.allowed_www_forbidden_unchecked);
  }

  const std::filesystem::path out_dir = options.out_dir;
  std::error_code error;
  std::filesystem::create_directories(out_dir, error);
  if (error) return failure("cannot create the folder " + options.out_dir + ": " + error.message());
  for (const ListFile& file : domain_list_files(result.kept)) {
    if (!write_file(out_dir / file.name, file.content))
      return failure("cannot write " + (out_dir / file.name).string());
    std::fprintf(out_, "wrote %s: %zu entries in %zu sections\n", (out_dir / file.name).string().c_str(),
                 file.entries, file.sections);
  }
  if (const int code = verify(out_dir.string(), result, builder, options)) return code;
  for (const std::string& file : options.measure_files)
    if (const int code = measure(out_dir.string(), file, options, builder)) return code;
  return options.popular_file.empty() ? 0 : measure_popular(out_dir.string(), options, result);
}

// What the finished lists forbid of a set of domains that should stay
// open, each bare and with www., judged as the program judges them, and
// why: a keyword, an entry that is the domain's own or a parent of it
// (exact), or an entry that merely occurs in it (substring); and which
// sources listed the entries that did it.
int Tool::measure(const std::string& dir, const std::string& file, const Options& options,
                  const ListBuilder& builder) {
  const auto content = read_file(file);
  if (!content) return failure("cannot read the domains to measure in " + file);
  ListBuilder reader;
  reader.add_allowed(*content);
  const std::unique_ptr<FilterSet> set = load_filter_set(dir);
  std::map<std::string, std::size_t> by_keyword, by_source;
  std::size_t forms = 0, forbidden = 0, keyword = 0, exact = 0, substring = 0, user = 0, one_source = 0;
  std::vector<std::string> unlisted;  // forbidden, and no source lists the domain itself
  for (const std::string& name : reader.allowed()) {
    for (const std::string& host : {name, "www." + name}) {
      ++forms;
      if (!host_is_forbidden(*set, host)) continue;
      ++forbidden;
      if (builder.sources_of(name).empty() && (unlisted.empty() || unlisted.back() != name))
        unlisted.push_back(name);
      if (!contains_any(set->good_keywords, host) && contains_any(set->bad_keywords, host)) {
        ++keyword;
        for (std::size_t i = 0; i < set->bad_keywords.size(); ++i)
          if (host.find(set->bad_keywords[i]) != std::string::npos) {
            ++by_keyword[std::string(set->bad_keywords[i])];
            break;
          }
        continue;
      }
      if (!contains_any(set->good_user_sites, host) && contains_any(set->bad_user_sites, host)) {
        ++user;
        continue;
      }
      const std::string dotted = "." + host;
      const domain& bucket = set->domains.bucket(*host_bucket(host));
      bool own = false;
      std::set<int> sources;
      for (std::size_t i = 0; i < bucket.size(); ++i) {
        const std::string_view entry = bucket[i];
        if (entry.starts_with('.') ? !dotted.ends_with(entry) : dotted.find(entry) == std::string::npos)
          continue;
        const std::string_view entry_domain = entry.starts_with('.') ? entry.substr(1) : entry;
        own = own || host == entry_domain || host.ends_with("." + std::string(entry_domain));
        for (int source : builder.sources_of(entry_domain)) sources.insert(source);
      }
      ++(own ? exact : substring);
      one_source += sources.size() == 1;
      for (int source : sources)
        ++by_source[static_cast<std::size_t>(source) < options.sources.size()
                        ? std::filesystem::path(options.sources[static_cast<std::size_t>(source)])
                              .filename()
                              .string()
                        : "?"];
    }
  }
  std::fprintf(out_,
               "measured %s: %zu of %zu forms forbidden (%.3f%%): keyword %zu, substring entry %zu, "
               "exact entry %zu, user list %zu\n",
               file.c_str(), forbidden, forms, forms ? 100.0 * static_cast<double>(forbidden) / forms : 0.0,
               keyword, substring, exact, user);
  std::string line;
  for (const auto& [word, count] : by_keyword) line += " " + word + " " + std::to_string(count);
  std::fprintf(out_, "  by keyword:%s\n", line.empty() ? " none" : line.c_str());
  line.clear();
  for (const auto& [source, count] : by_source) line += " " + source + " " + std::to_string(count);
  std::fprintf(out_, "  by source of the entries:%s (%zu forms by entries of one source alone)\n",
               line.empty() ? " none" : line.c_str(), one_source);
  line.clear();
  for (std::size_t i = 0; i < unlisted.size(); ++i) line += (i ? " " : "") + unlisted[i];
  std::fprintf(out_, "  forbidden, and no source lists the domain itself (%zu): %s\n", unlisted.size(),
               line.c_str());
  return 0;
}

// Popular names that the written lists forbid through an entry that is not
// their own domain or a parent of it, and that the sources do not name
// themselves: names an entry occurs inside by accident ("gspot.com" in
// "*.blogspot.com"). Those entries are what a guard list is made of.
int Tool::measure_popular(const std::string& dir, const Options& options, const BuildResult& result) {
  const auto content = read_file(options.popular_file);
  if (!content) return failure("cannot read the popular names in " + options.popular_file);
  ListBuilder reader;
  reader.add_allowed(*content);
  const bad_list loaded = load_bad_list(dir);
  const std::unordered_set<std::string_view> listed(result.must_be_found.begin(), result.must_be_found.end());
  // A popular name that the keyword test forbids is an adult site itself.
  const keywords bad_keywords = load_word_list(dir + "/bad_keywords");
  const keywords good_keywords = load_word_list(dir + "/good_keywords");
  std::map<std::string, std::vector<std::string>> accidental_entries;  // entry, the names it forbids
  std::size_t forbidden[2] = {0, 0}, accidental[2] = {0, 0}, shown = 0;
  for (const std::string& name : reader.allowed()) {
    for (int www = 0; www < 2; ++www) {
      const std::string host = www ? "www." + name : name;
      if (!contains_domain(loaded, host)) continue;
      ++forbidden[www];
      std::string dotted = ".";
      dotted += host;
      const domain& bucket = loaded.bucket(*host_bucket(host));
      std::vector<std::string_view> found;
      bool own = false;
      for (std::size_t i = 0; i < bucket.size(); ++i) {
        const std::string_view entry = bucket[i];
        if (entry.starts_with('.') ? !dotted.ends_with(entry) : dotted.find(entry) == std::string::npos)
          continue;
        const std::string_view domain_of_entry = entry.starts_with('.') ? entry.substr(1) : entry;
        const bool under = host.size() > domain_of_entry.size() && host.ends_with(domain_of_entry) &&
                           host[host.size() - domain_of_entry.size() - 1] == '.';
        if (host == domain_of_entry || under) own = true;
        found.push_back(entry);
      }
      if (own || listed.contains(host)) continue;
      if (!contains_any(good_keywords, host) && contains_any(bad_keywords, host)) continue;
      ++accidental[www];
      for (std::string_view entry : found) {
        accidental_entries[std::string(entry.starts_with('.') ? entry.substr(1) : entry)].push_back(host);
        if (++shown <= k_misses_shown)
          std::fprintf(out_, "popular name forbidden by an entry not its own: %.*s forbids %s\n",
                       static_cast<int>(entry.size()), entry.data(), host.c_str());
      }
    }
  }
  std::fprintf(out_, "popular names forbidden: %zu of %zu bare, %zu with www.\n", forbidden[0],
               reader.allowed().size(), forbidden[1]);
  std::fprintf(
      out_,
      "popular names forbidden by an entry that is not their own domain (and not listed by the sources): "
      "%zu bare, %zu with www. (%zu entries)\n",
      accidental[0], accidental[1], accidental_entries.size());
  if (options.guard_list_out.empty()) return 0;
  std::string list =
      "# Entries written guarded (with a leading dot) because, as plain substrings, they occur inside\n"
      "# popular site names that are not their own domain. Made by scripts/build-lists --derive-guard-list\n"
      "# from a ranking of popular domains used while developing (not part of the project).\n";
  for (const auto& [entry, hosts] : accidental_entries) {
    list += entry + "  # forbids";
    for (std::size_t i = 0; i < hosts.size() && i < k_domains_shown; ++i) list += " " + hosts[i];
    if (hosts.size() > k_domains_shown)
      list += " and " + std::to_string(hosts.size() - k_domains_shown) + " more";
    list += "\n";
  }
  if (!write_file(options.guard_list_out, list)) return failure("cannot write " + options.guard_list_out);
  std::fprintf(out_, "wrote %s: %zu entries\n", options.guard_list_out.c_str(), accidental_entries.size());
  return 0;
}

}  // namespace

int run_lists_tool(std::span<const std::string> args, std::FILE* out, std::FILE* err) {
  return Tool(out, err).run(args);
}

}  // namespace ostrand::lists
