#include "tests/soak/soak_plan.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "tests/fixtures/fixture_support.h"

namespace ostrand::soak {

namespace {

namespace fixture = test_support::fixture;

constexpr std::array<std::string_view, 2> k_old_programs{fixture::k_iexplore, fixture::k_explorer};
constexpr std::array<std::string_view, 5> k_modern_programs{
    fixture::k_chrome, fixture::k_msedge, fixture::k_firefox, fixture::k_opera, fixture::k_brave};

// A texts' limit in the monitor is 254 characters; hostile texts go past it.
constexpr std::size_t k_long_text = 300;

enum class Verdict { allowed, forbidden_host, forbidden_title };

class Drawer {
 public:
  Drawer(const PlanInputs& inputs) : inputs_(inputs), random_(inputs.seed) {}

  unsigned between(unsigned low, unsigned high) {
    return std::uniform_int_distribution<unsigned>(low, high)(random_);
  }
  bool chance(unsigned percent) { return between(1, 100) <= percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[between(0, static_cast<unsigned>(items.size() - 1))];
  }
  template <typename T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[between(0, N - 1)];
  }
  Verdict verdict() {
    const unsigned roll = between(1, 100);
    return roll <= 40 ? Verdict::allowed : roll <= 70 ? Verdict::forbidden_host : Verdict::forbidden_title;
  }
  // Title and address for a verdict, the window's id first in the title.
  void texts(SoakWindow& window, Verdict verdict) {
    window.title = window.id + " " + std::string(pick(k_plain_titles));
    window.address = "http://" + window.id + ".example/strona";
    if (verdict == Verdict::forbidden_host)
      window.address = "http://" + pick(inputs_.forbidden_hosts) + "/strona";
    if (verdict == Verdict::forbidden_title) window.title += " " + pick(inputs_.bad_words);
  }
  // Printable and control bytes alike, never NUL.
  std::string random_bytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(between(1, 255));
    return bytes;
  }
  static std::string every_byte() {
    std::string bytes;
    for (int byte = 1; byte <= 255; ++byte) bytes += static_cast<char>(byte);
    return bytes;
  }

 private:
  static constexpr std::array<std::string_view, 4> k_plain_titles{"Zwykla strona", "Przepisy na ciasto",
                                                                  "Lekcja matematyki", "Mapa Polski"};
  const PlanInputs& inputs_;
  std::mt19937 random_;
};

// Fills in what makes this window hard; the trait is drawn by weight.
void make_hard(Drawer& draw, SoakWindow& window) {
  const Verdict verdict = draw.verdict();
  draw.texts(window, verdict);
  window.lifetime_ms = draw.between(10'000, 45'000);
  const unsigned roll = draw.between(1, 100);
  if (roll <= 40) {
    window.trait = verdict == Verdict::allowed          ? "allowed"
                   : verdict == Verdict::forbidden_host ? "forbidden-host"
                                                        : "forbidden-title";
  } else if (roll <= 50) {
    window.trait = "hung";
    window.hang_ms = draw.between(2'000, 20'000);
  } else if (roll <= 60) {
    window.trait = "slow";
    window.slow_ms = draw.between(200, 2'000);
  } else if (roll <= 66) {
    window.trait = "long-texts";
    // The forbidding word before the limit, past it, or nowhere.
    const std::string filler(k_long_text, 'a');
    const unsigned where = draw.between(0, 2);
    const std::string word = draw.pick(std::vector<std::string>{"xxx", "porn"});
    window.title =
        window.id + " " + (where == 0 ? word + " " + filler : filler + (where == 1 ? " " + word : ""));
    window.address += "/" + std::string(k_long_text, 'b');
    if (draw.chance(30)) window.address = "http://" + std::string(k_long_text, 'c') + ".example/";
  } else if (roll <= 72) {
    window.trait = "every-byte";
    window.title =
        window.id + " " + (draw.chance(50) ? Drawer::every_byte() : draw.random_bytes(k_long_text));
    window.address = "http://" + window.id + ".example/" + Drawer::every_byte();
    if (verdict == Verdict::forbidden_host)
      window.address = "http://" + draw.pick(std::vector<std::string>{"xxx.example", "porn.example"}) + "/" +
                       Drawer::every_byte();
  } else if (roll <= 80) {
    window.trait = "broken-path";
    window.address_reachable = false;
    if (window.modern) {
      window.options.push_back(draw.chance(50) ? "--no-field" : "--no-tree");
    } else if (draw.chance(30)) {
      window.options.push_back("--wrong-first-child");
    } else {
      window.options.insert(window.options.end(), {"--dead-end", std::to_string(draw.between(1, 3))});
    }
  } else if (roll <= 85 && !window.modern) {
    window.trait = "owning-hundreds";
    // Redirected over and over when its title forbids it: keep to the host.
    if (verdict == Verdict::forbidden_title) draw.texts(window, Verdict::allowed);
    window.options.insert(window.options.end(), {"--owned", std::to_string(draw.between(100, 400))});
  } else if (roll <= 90 && !window.modern) {
    window.trait = "decoys";
    window.options.push_back("--decoys");
  } else {
    window.trait = "short-lived";
    window.lifetime_ms = draw.between(100, 2'000);
  }
  window.killed = draw.chance(window.trait == "short-lived" ? 50 : 10);
}

// A crowd of slow browsers of the address-bar kind up at once, which the
// interface thread asks one after the other on each tick: about every
// minute, for about half a minute.
void add_slow_crowd(Drawer& draw, SoakWindow& window) {
  draw.texts(window, draw.verdict());
  window.trait = "slow-crowd";
  window.slow_ms = draw.between(300, 2'000);
  window.lifetime_ms = draw.between(20'000, 40'000);
}

// The crowd that stays up for the whole run: twelve browsers answering
// every message in 200 ms, half of each kind, and two that never answer,
// one of each kind; beside them a forbidden window every four seconds,
// closing itself three seconds after it appeared, which must be sent away
// whatever the crowd does.
constexpr unsigned k_standing_slow = 12;
constexpr unsigned k_standing_slow_ms = 200;
constexpr unsigned k_crowd_forbidden_every_ms = 4'000;
constexpr unsigned k_crowd_forbidden_lifetime_ms = 3'000;

}  // namespace

std::vector<SoakWindow> make_plan(const PlanInputs& inputs) {
  Drawer draw(inputs);
  std::vector<SoakWindow> plan;
  const auto add = [&](unsigned start, bool modern) -> SoakWindow& {
    SoakWindow& window = plan.emplace_back();
    window.number = static_cast<int>(plan.size());
    window.id = std::string("w").append(std::to_string(window.number));
    window.start_ms = start;
    window.modern = modern;
    window.program = modern ? draw.pick(k_modern_programs) : draw.pick(k_old_programs);
    return window;
  };
  const unsigned whole_run_ms = inputs.starts_until_ms + 30'000;
  for (unsigned i = 0; i < k_standing_slow + 2; ++i) {
    SoakWindow& window = add(200 + i * 100, i % 2 == 1);
    window.lifetime_ms = whole_run_ms;
    if (i < k_standing_slow) {
      draw.texts(window, Verdict::allowed);
      window.trait = "standing-slow";
      window.slow_ms = k_standing_slow_ms;
    } else {
      draw.texts(window, Verdict::forbidden_host);
      window.trait = "standing-hung";
      window.hang_ms = whole_run_ms;
    }
  }
  for (unsigned start = 4'000; start <= inputs.starts_until_ms; start += k_crowd_forbidden_every_ms) {
    SoakWindow& window = add(start, (start / k_crowd_forbidden_every_ms) % 2 == 0);
    draw.texts(window, draw.chance(50) ? Verdict::forbidden_host : Verdict::forbidden_title);
    window.trait = "crowd-forbidden";
    window.lifetime_ms = k_crowd_forbidden_lifetime_ms;
  }
  // About a dozen windows up at a time, for lives of about 24 seconds.
  unsigned next_crowd = draw.between(20'000, 50'000);
  for (unsigned start = 1'000; start <= inputs.starts_until_ms; start += draw.between(500, 3'500)) {
    if (start >= next_crowd) {
      const unsigned count = draw.between(10, 16);
      for (unsigned i = 0; i < count; ++i) add_slow_crowd(draw, add(start + i * 100, false));
      start += count * 100;
      next_crowd = start + draw.between(50'000, 70'000);
      continue;
    }
    SoakWindow& window = add(start, draw.chance(45));
    make_hard(draw, window);
  }
  // The driver starts them in this order.
  std::ranges::stable_sort(plan, {}, &SoakWindow::start_ms);
  return plan;
}

}  // namespace ostrand::soak
