// What the monitor ought to do with one soak window, judged by the same
// engine and lists as the program: whether it is forbidden, and the host
// and lowered title its report entry carries.
#pragma once

#include <string>

#include "filter/filter_set.h"
#include "tests/soak/soak_plan.h"

namespace ostrand::soak {

struct Expectation {
  bool forbidden = false;
  std::string host;           // on the report entry's second line
  std::string lowered_title;  // on its third
};

Expectation expect(const FilterSet& filter_set, const SoakWindow& window);

}  // namespace ostrand::soak
