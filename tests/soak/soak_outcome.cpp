#include "tests/soak/soak_outcome.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <string_view>

#include "monitor/block_page.h"
#include "monitor/browser_window.h"
#include "tests/fixtures/fixture_support.h"

namespace ostrand::soak {

namespace {

// How much earlier than the window reported before it a window may have
// been touched: a busy browser thread's second, and a pending redirect's
// deadline (the message bound and a second).
constexpr unsigned long long k_order_leeway_ms = 1'000 + k_browser_message_timeout_ms + 1'000;

using test_support::FixtureEvent;
using test_support::FixtureLog;

// The fixture log's events that show the monitor acting on a window: the
// address-bar kind logs the messages its Edits received, today's kind the
// keys that reached it and its closing.
bool is_touch(const FixtureEvent& event, bool modern) {
  static constexpr std::string_view k_old[] = {"settext", "keydown", "keyup", "char", "navigate"};
  static constexpr std::string_view k_modern[] = {"keydown", "char", "focus", "navigate", "close"};
  const auto& kinds =
      modern ? std::span<const std::string_view>(k_modern) : std::span<const std::string_view>(k_old);
  return std::ranges::find(kinds, event.event) != kinds.end();
}

bool is_sent_away(const FixtureEvent& event, bool modern) {
  if (modern)
    return (event.event == "navigate" && event.data == block_page_address) || event.event == "close";
  return event.event == "settext" && event.edit == "bar" && event.data == block_page_address;
}

struct WindowOutcome {
  const WindowRun* run = nullptr;
  std::optional<unsigned long long> ready_ms;
  std::optional<unsigned long long> first_touch_ms;
  std::optional<unsigned long long> sent_away_ms;
  int redirects = 0;
  int touches = 0;
  int wrong_edit_touches = 0;  // an Edit that is not the address bar
  int report_entries = 0;
  // When it could first answer: ready, and its hang over.
  unsigned long long answering_ms() const { return *ready_ms + run->window.hang_ms; }
};

WindowOutcome outcome_of(const WindowRun& run) {
  WindowOutcome outcome;
  outcome.run = &run;
  for (const FixtureEvent& event : FixtureLog(run.log_file).events()) {
    if (event.event == "ready" && !outcome.ready_ms) outcome.ready_ms = event.time_ms;
    if (!is_touch(event, run.window.modern)) continue;
    ++outcome.touches;
    if (!outcome.first_touch_ms) outcome.first_touch_ms = event.time_ms;
    if (!run.window.modern && event.edit != "bar") ++outcome.wrong_edit_touches;
    if (is_sent_away(event, run.window.modern)) {
      ++outcome.redirects;
      if (!outcome.sent_away_ms) outcome.sent_away_ms = event.time_ms;
    }
  }
  return outcome;
}

struct ReportEntry {
  std::string date_time;
  std::string host;
  std::string title;
};

// The report's entries: a date line, the host and the title, which may
// itself hold line breaks (a hostile title): it runs to the next date line.
std::vector<ReportEntry> entries_of(const std::string& report) {
  static const std::regex k_date_line(R"(\d{1,4}[./-]\d{1,2}[./-]\d{1,4},? \d{1,2}:\d{2}(:\d{2})?)");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = report.find("\r\n", start);
    lines.push_back(report.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? report.size() : end + 2;
  }
  std::vector<ReportEntry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_match(lines[i], k_date_line)) continue;
    ReportEntry entry{lines[i], i + 1 < lines.size() ? lines[i + 1] : "", ""};
    std::size_t j = i + 2;
    for (bool first = true; j < lines.size() && !std::regex_match(lines[j], k_date_line);
         ++j, first = false) {
      entry.title += (first ? "" : "\r\n") + lines[j];
    }
    entries.push_back(std::move(entry));
    i = j - 1;
  }
  return entries;
}

// The window of a report entry whose title names none: a forbidden window
// with the entry's host, not reported yet, that ended during the run (its
// title could no longer be read when it was judged).
WindowOutcome* gone_window_of(const ReportEntry& entry, std::vector<WindowOutcome>& outcomes,
                              unsigned long long end_ms) {
  for (WindowOutcome& outcome : outcomes) {
    if (outcome.ready_ms && outcome.report_entries == 0 && outcome.run->ended_ms < end_ms &&
        outcome.run->expectation.forbidden && outcome.run->expectation.host == entry.host)
      return &outcome;
  }
  return nullptr;
}

std::string window_name(const WindowRun& run) {
  const std::string_view program = run.window.program;
  return run.window.id + " (" + std::string(program.substr(program.find_last_of('/') + 1)) + ", " +
         run.window.trait + ")";
}

// Printable form of a text that may hold any byte.
std::string shown(std::string_view text, std::size_t limit = 60) {
  std::string out;
  for (const char c : text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  return text.size() > limit ? out + "..." : out;
}

class Verdicts {
 public:
  void fail(const std::string& what) {
    std::printf("  FAILED: %s\n", what.c_str());
    ++failures_;
  }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

double megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void print_memory(const char* label, const std::vector<MemorySample>& samples) {
  if (samples.empty()) {
    std::printf("  %s: no samples\n", label);
    return;
  }
  const auto [ws_low, ws_high] = std::ranges::minmax(samples, {}, &MemorySample::working_set);
  const auto [pb_low, pb_high] = std::ranges::minmax(samples, {}, &MemorySample::private_bytes);
  const auto [h_low, h_high] = std::ranges::minmax(samples, {}, &MemorySample::handles);
  std::printf("  %s (%zu samples): working set %.1f to %.1f MB", label, samples.size(),
              megabytes(ws_low.working_set), megabytes(ws_high.working_set));
  // Wine gives neither figure for another process: zero means unknown.
  if (pb_high.private_bytes > 0) {
    std::printf(", private %.1f to %.1f MB", megabytes(pb_low.private_bytes),
                megabytes(pb_high.private_bytes));
  } else {
    std::printf(", private bytes not given");
  }
  if (h_high.handles > 0) {
    std::printf(", handles %lu to %lu\n", h_low.handles, h_high.handles);
  } else {
    std::printf(", handle count not given\n");
  }
}

unsigned long long percentile(std::vector<unsigned long long> values, double fraction) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

}  // namespace

bool judge_run(const RunFacts& facts) {
  Verdicts verdicts;
  std::vector<WindowOutcome> outcomes;
  for (const WindowRun& run : facts.windows) outcomes.push_back(outcome_of(run));
  const auto since_up = [&](unsigned long long moment) { return (moment - facts.program_up_ms) / 1000.0; };

  // The windows.
  std::map<std::string, int> traits;
  int modern = 0;
  int started = 0;
  int killed = 0;
  for (const WindowOutcome& outcome : outcomes) {
    if (!outcome.run->started) continue;
    ++started;
    ++traits[outcome.run->window.trait];
    if (outcome.run->window.modern) ++modern;
    if (outcome.run->window.killed) ++killed;
  }
  std::printf("windows: %d started (%d of the address-bar kind, %d of today's kind)\n  by trait:", started,
              started - modern, modern);
  for (const auto& [trait, count] : traits) std::printf(" %s %d", trait.c_str(), count);
  std::printf("; %d of them ended from outside\n", killed);
  for (const WindowOutcome& outcome : outcomes) {
    if (outcome.run->started && !outcome.ready_ms)
      std::printf("  note: %s never reported itself ready\n", window_name(*outcome.run).c_str());
  }

  // Every forbidden window sent away, and how long after it could answer.
  int forbidden = 0, due = 0, due_sent = 0, optional = 0, optional_sent = 0, redirects = 0;
  int beside_crowd = 0, beside_crowd_in_time = 0;
  std::vector<unsigned long long> delays;
  const WindowOutcome* slowest = nullptr;
  for (const WindowOutcome& outcome : outcomes) {
    redirects += outcome.redirects;
    if (!outcome.ready_ms || !outcome.run->expectation.forbidden) continue;
    ++forbidden;
    const unsigned long long gone = std::min(outcome.run->ended_ms, facts.end_ms);
    const bool lived_long_enough = gone > outcome.answering_ms() + facts.grace_ms;
    // A window slower than the monitor's bound on each message may be
    // skipped every time; it is counted, not required. The forbidden
    // windows beside the standing crowd live three seconds and must be
    // sent away within them.
    const bool crowd_forbidden = outcome.run->window.trait == "crowd-forbidden";
    const bool is_due = crowd_forbidden || (lived_long_enough && outcome.run->window.slow_ms == 0);
    if (crowd_forbidden) ++beside_crowd;
    (is_due ? due : optional) += 1;
    if (outcome.sent_away_ms) {
      (is_due ? due_sent : optional_sent) += 1;
      const unsigned long long delay =
          *outcome.sent_away_ms > outcome.answering_ms() ? *outcome.sent_away_ms - outcome.answering_ms() : 0;
      delays.push_back(delay);
      if (crowd_forbidden && delay <= 2'000) ++beside_crowd_in_time;
      if (!slowest || delay >= *std::ranges::max_element(delays)) slowest = &outcome;
    } else if (is_due) {
      verdicts.fail(window_name(*outcome.run) + " was forbidden and up for " +
                    std::to_string((gone - outcome.answering_ms()) / 1000) + " s, but never sent away");
    }
  }
  std::printf("forbidden windows: %d; sent away %d of the %d due, and %d of the %d slow or short-lived\n",
              forbidden, due_sent, due, optional_sent, optional);
  std::printf("  beside the standing crowd: %d of %d sent away within 2 s of appearing\n",
              beside_crowd_in_time, beside_crowd);
  if (!delays.empty()) {
    std::printf(
        "  sent away after it could answer: median %llu ms, 90th percentile %llu ms, longest %llu ms (%s)\n",
        percentile(delays, 0.5), percentile(delays, 0.9), *std::ranges::max_element(delays),
        window_name(*slowest->run).c_str());
  }
  std::printf("redirects: %d (block page sent to an address bar, typed into a field, or window closed)\n",
              redirects);

  // No allowed window touched, and no Edit but the address bar.
  int allowed = 0, touched = 0;
  for (const WindowOutcome& outcome : outcomes) {
    if (outcome.wrong_edit_touches > 0) {
      verdicts.fail(window_name(*outcome.run) + ": " + std::to_string(outcome.wrong_edit_touches) +
                    " messages reached an Edit that is not the address bar");
    }
    if (!outcome.ready_ms || outcome.run->expectation.forbidden) continue;
    ++allowed;
    if (outcome.touches == 0) continue;
    ++touched;
    verdicts.fail(window_name(*outcome.run) + " was allowed, but touched " + std::to_string(outcome.touches) +
                  " times, first at " + seconds_text(since_up(*outcome.first_touch_ms)) + " s; title \"" +
                  shown(outcome.run->window.title) + "\"");
  }
  std::printf("allowed windows touched: %d of %d\n", touched, allowed);

  // One report entry per window sent away, in the order they were sent.
  const std::vector<ReportEntry> entries = entries_of(facts.report);
  std::map<std::string, WindowOutcome*> by_id;
  for (WindowOutcome& outcome : outcomes) by_id[outcome.run->window.id] = &outcome;
  const WindowOutcome* previous = nullptr;
  int out_of_order = 0;
  for (const ReportEntry& entry : entries) {
    WindowOutcome* named = nullptr;
    if (const auto found = by_id.find(entry.title.substr(0, entry.title.find(' '))); found != by_id.end())
      named = found->second;
    if (!named) named = gone_window_of(entry, outcomes, facts.end_ms);
    if (!named) {
      verdicts.fail("a report entry names no window: \"" + shown(entry.host) + "\", \"" + shown(entry.title) +
                    "\"");
      continue;
    }
    WindowOutcome& outcome = *named;
    ++outcome.report_entries;
    if (outcome.run->ended_ms < facts.end_ms && entry.title != outcome.run->expectation.lowered_title) {
      // Judged as it went: its title could no longer be read.
      std::printf("  note: the report entry of %s, which ended during the run, reads \"%s\", \"%s\"\n",
                  window_name(*outcome.run).c_str(), shown(entry.host).c_str(), shown(entry.title).c_str());
      if (outcome.first_touch_ms) previous = &outcome;
      continue;
    }
    const Expectation& expected = outcome.run->expectation;
    if (entry.host != expected.host || entry.title != expected.lowered_title) {
      verdicts.fail("the report entry of " + window_name(*outcome.run) + " reads \"" + shown(entry.host) +
                    "\", \"" + shown(entry.title) + "\", not \"" + shown(expected.host) + "\", \"" +
                    shown(expected.lowered_title) + "\"");
    }
    if (!outcome.first_touch_ms) continue;
    // The logs' moments are taken in each browser when the message arrives:
    // a second's leeway for a busy browser thread, and the deadline of a
    // redirect pending in a slow or hung browser, which the others may
    // overtake once it has passed.
    if (previous && *outcome.first_touch_ms + k_order_leeway_ms < *previous->first_touch_ms) {
      ++out_of_order;
      verdicts.fail("the report names " + window_name(*outcome.run) + " after " +
                    window_name(*previous->run) + ", which was sent away " +
                    std::to_string(*previous->first_touch_ms - *outcome.first_touch_ms) + " ms later");
    }
    previous = &outcome;
  }
  int reported_once = 0;
  for (const WindowOutcome& outcome : outcomes) {
    if (outcome.sent_away_ms && outcome.report_entries == 1) ++reported_once;
    if (outcome.sent_away_ms && outcome.report_entries != 1) {
      verdicts.fail(window_name(*outcome.run) + " was sent away, and has " +
                    std::to_string(outcome.report_entries) + " report entries");
    } else if (!outcome.sent_away_ms && outcome.report_entries > 0) {
      // Reported, then gone before the block page reached it: a window
      // that lived on to the end should have got it.
      const bool lived_on = outcome.run->ended_ms >= facts.end_ms && outcome.run->window.slow_ms == 0;
      if (lived_on) {
        verdicts.fail(window_name(*outcome.run) + " is reported, but was never sent away");
      } else {
        std::printf("  note: %s is reported, but ended before it was sent away\n",
                    window_name(*outcome.run).c_str());
      }
    }
  }
  std::printf("report: %zu entries; %d windows sent away and reported once; %d out of order\n",
              entries.size(), reported_once, out_of_order);

  // The program's own window, as a person feels it.
  std::vector<unsigned long long> took;
  const Answer* slowest_answer = nullptr;
  int unanswered = 0, over_second = 0, over_100_ms = 0;
  for (const Answer& answer : facts.answers) {
    took.push_back(answer.took_ms);
    if (!answer.answered) ++unanswered;
    if (answer.took_ms > 1'000) ++over_second;
    if (answer.took_ms > 100) ++over_100_ms;
    if (!slowest_answer || answer.took_ms > slowest_answer->took_ms) slowest_answer = &answer;
  }
  if (slowest_answer) {
    std::printf(
        "program's window: %zu probes; slowest answer %llu ms (at %.1f s), 99th percentile %llu ms, "
        "median %llu ms, %d over 100 ms, %d over a second\n",
        took.size(), slowest_answer->took_ms, since_up(slowest_answer->sent_ms), percentile(took, 0.99),
        percentile(took, 0.5), over_100_ms, over_second);
  }
  if (unanswered > 0)
    verdicts.fail("the program's window did not answer within a minute " + std::to_string(unanswered) +
                  " times");

  // Memory and handles, first and last minute.
  std::vector<MemorySample> first, last;
  for (const MemorySample& sample : facts.memory) {
    if (sample.time_ms < facts.program_up_ms + 60'000) first.push_back(sample);
    if (sample.time_ms + 60'000 >= facts.end_ms) last.push_back(sample);
  }
  std::printf("memory and handles of the program:\n");
  print_memory("first minute", first);
  print_memory("last minute", last);

  if (verdicts.failures() > 0) std::printf("result: %d checks failed\n", verdicts.failures());
  return verdicts.failures() == 0;
}

}  // namespace ostrand::soak
