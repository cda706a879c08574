// The windows of one soak run, drawn from a seed: which fixture browser
// starts when, for how long, with what title and address, and what makes
// it hard for the monitor (a crowd of slow and hung ones up for the whole
// run with a forbidden window every four seconds beside it, hung, slow, a
// crowd of slow ones at once, hostile texts, a broken address-bar path,
// hundreds of owned windows, a life too short to be messaged, an end from
// outside).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrand::soak {

struct SoakWindow {
  int number = 0;
  // "w17": the start of its title, so that a report entry names it, and
  // the name on its log lines.
  std::string id;
  // What makes it hard, for the figures: "forbidden-host", "hung", ...
  std::string trait;
  bool modern = false;
  std::string_view program;
  std::string title;
  std::string address;
  std::vector<std::string> options;  // beyond --log, --name, texts, lifetime
  unsigned start_ms = 0;             // after the program is up
  unsigned lifetime_ms = 0;
  unsigned hang_ms = 0;  // handles nothing for this long once ready
  unsigned slow_ms = 0;  // every message from outside waits this long
  // Ended from outside at the end of its life, as a crashing browser ends,
  // instead of closing its windows.
  bool killed = false;
  // False when the monitor cannot reach the address (a broken address-bar
  // path, no address field): only the title can send it away then.
  bool address_reachable = true;
};

struct PlanInputs {
  std::uint32_t seed = 0;
  unsigned starts_until_ms = 0;  // no window starts later
  // Hosts the shipped lists forbid, and words that forbid a title.
  std::vector<std::string> forbidden_hosts;
  std::vector<std::string> bad_words;
};

std::vector<SoakWindow> make_plan(const PlanInputs& inputs);

}  // namespace ostrand::soak
