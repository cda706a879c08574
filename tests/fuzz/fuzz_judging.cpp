// The one judging path on any bytes a window gives, with the lists the
// program ships. judge_address and judge_title touch only the first bytes
// their limits allow, return views into the text they were given, lower
// the title and nothing else, and give the verdicts of the plain
// entry-by-entry scan.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "filter/filter_set.h"
#include "filter/judging.h"
#include "filter/text.h"
#include "filter/verdict_reason.h"

namespace {

const ostrand::FilterSet& shipped_set() {
  static const std::unique_ptr<ostrand::FilterSet> set = ostrand::load_filter_set(OSTRAND_SHIPPED_LISTS);
  return *set;
}

bool inside(std::string_view view, const std::vector<char>& text, std::size_t limit) {
  return view.empty() || (view.data() >= text.data() && view.data() + view.size() <= text.data() + limit);
}

bool unchanged_from(const std::vector<char>& text, const std::vector<char>& original, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] != original[i]) return false;
  return true;
}

void check_address(const ostrand::FilterSet& set, const std::vector<char>& original) {
  // An exact-size heap copy, so ASan sees any read past the end.
  std::vector<char> address(original);
  const std::size_t limit = std::min(address.size(), ostrand::k_max_text_length);
  const auto verdict = ostrand::judge_address(set, address);
  if (!unchanged_from(address, original, limit)) std::abort();
  if (!verdict) return;
  if (!inside(verdict->host, address, limit)) std::abort();
  if (verdict->forbidden != ostrand::host_is_forbidden_literal(set, verdict->host)) std::abort();
  // The reason a person is told gives the same verdict.
  if (ostrand::explain_host(set, verdict->host).forbidden != verdict->forbidden) std::abort();
}

void check_title(const ostrand::FilterSet& set, const std::vector<char>& original) {
  std::vector<char> title(original);
  const std::size_t limit = std::min(title.size(), ostrand::k_max_title_length);
  const ostrand::TitleVerdict verdict = ostrand::judge_title(set, title);
  const std::string_view read = ostrand::until_nul({original.data(), limit});
  if (verdict.lowered_title.size() != read.size() || !inside(verdict.lowered_title, title, limit))
    std::abort();
  for (std::size_t i = 0; i < read.size(); ++i)
    if (title[i] != ostrand::ascii_lower(original[i])) std::abort();
  if (!unchanged_from(title, original, read.size())) std::abort();
  const bool literal = !set.good_keywords.any_occurs_in_literal(verdict.lowered_title) &&
                       set.bad_keywords.any_occurs_in_literal(verdict.lowered_title);
  if (verdict.forbidden != literal) std::abort();
  if (ostrand::explain_title(set, verdict.lowered_title).forbidden != verdict.forbidden) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)shipped_set();  // loaded before the first input, not timed as one
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<char> original(data, data + size);
  check_address(shipped_set(), original);
  check_title(shipped_set(), original);
  return 0;
}
