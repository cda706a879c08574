// What became of the soak's windows, from their fixtures' logs and the
// program's saved report, held against what the monitor ought to have
// done: the checks of a run and the figures printed after it.
#pragma once

#include <string>
#include <vector>

#include "tests/soak/program_probe.h"
#include "tests/soak/soak_expectation.h"
#include "tests/soak/soak_plan.h"

namespace ostrand::soak {

// One window as the driver ran it.
struct WindowRun {
  SoakWindow window;
  Expectation expectation;
  std::string log_file;
  bool started = false;
  unsigned long long ended_ms = 0;  // when its process was seen gone, or ended
};

struct RunFacts {
  std::vector<WindowRun> windows;
  std::string report;  // the report file after the save
  unsigned long long program_up_ms = 0;
  unsigned long long end_ms = 0;  // when the driver ended the windows
  unsigned grace_ms = 0;          // a forbidden window due by then
  std::vector<Answer> answers;
  std::vector<MemorySample> memory;
};

// Prints the figures of the run and each failed check; true when all held.
bool judge_run(const RunFacts& facts);

}  // namespace ostrand::soak
