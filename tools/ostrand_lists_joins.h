// Keywords that join a strong adult word to another word of the adult
// vocabulary without a space ("fucktube", "teenfuck", "bigtits"). A strong
// adult word alone is no keyword: each has an innocent sense ("pussy" a
// cat, "escort" a car, "tits" birds) and the keywords judge titles too.
// Joined to "tube" or "teen" it has none, and a title puts a space between
// two words, so such a join marks host names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/ostrand_lists_words.h"

namespace ostrand::lists {

struct JoinedKeyword {
  std::string text;
  std::size_t sites = 0;  // sites of the sources that hold it

  bool operator==(const JoinedKeyword&) const = default;
};

struct JoinRules {
  std::size_t min_sites = 3;    // a join that fewer sites hold is chance
  std::size_t min_sources = 2;  // and one source alone is no agreement
};

struct JoinInputs {
  std::vector<std::string> strong_words;
  std::vector<std::string> vocabulary;  // the adult vocabulary: "teen", "tube", "cam", ...
  // Strong words never joined: a word of identity ("lesbian") whose joins
  // name community sites as often as adult ones.
  std::vector<std::string> unjoined;
  std::vector<std::string> keywords;  // a name or a join holding one is marked already
  // The names of the sources, each with the sources that list it (one bit
  // each).
  std::vector<std::pair<std::string_view, std::uint32_t>> names;
  // Names that must stay open (popular names, allowed domains), each
  // followed by '\n': a join one of them holds is left out.
  std::string_view innocent_names;
  // Every language's common words: a join that a word holds is left out,
  // and a strong word that ends a longer word ("anal", "canal") does not
  // come first.
  const CommonWords* common_words = nullptr;
  // Words that a strong word coming last must not run into: one that
  // begins a longer word other than by an ending ("pussy", "pussycat"; not
  // "escort", "escorted") does not come last.
  const CommonWords* run_on_words = nullptr;
};

// The joins, sorted, that the rules keep; a join holding a shorter kept
// one is left out, the shorter forbids it already.
std::vector<JoinedKeyword> joined_keywords(const JoinInputs& inputs, JoinRules rules = {});

// A host name's site, which joins are counted by (a site's many subdomains
// are one site): its last two labels, three when the second to last has
// three letters or fewer ("example.co.uk").
std::string_view site_of(std::string_view name);

}  // namespace ostrand::lists
