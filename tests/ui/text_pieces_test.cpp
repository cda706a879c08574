// The small conversions under the windows: texts as lines, the time
// fields' numbers, and day fractions to and from hours and minutes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monitor/week_schedule.h"
#include "ui/time_fields.h"
#include "ui/win/text_lines.h"

namespace ostrand {
namespace {

TEST(SplitLines, EndsALineAtCrLfLoneCrAndLoneLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } const cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},  // a final break starts no line
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(JoinLines, EndsEveryLineWithCrLfAndRoundTrips) {
  const std::vector<std::string> lines{"3", "bar", "", "foo"};
  EXPECT_EQ(join_lines(lines), "3\r\nbar\r\n\r\nfoo\r\n");
  EXPECT_EQ(split_lines(join_lines(lines)), lines);
  EXPECT_EQ(join_lines({}), "");
}

TEST(TextToInteger, AcceptsDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } const cases[] = {
      {"0", 0},
      {"7", 7},
      {"07", 7},
      {"23", 23},
      {"-1", -1},
      {"+5", 5},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"x", std::nullopt},
      {"1x", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"99999999999", std::nullopt},
      {"+-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(text_to_integer(c.text), c.value) << '"' << c.text << '"';
}

TEST(TimeFromParts, RefusesEveryPartOutOfRange) {
  EXPECT_EQ(time_from_parts(0, 0, 0, 0), 0.0);
  EXPECT_EQ(time_from_parts(12, 0, 0, 0), 0.5);
  EXPECT_EQ(time_from_parts(23, 59, 59, 999), k_default_day_window.end);
  for (const auto& [h, m, s, ms] : std::vector<std::array<int, 4>>{
           {24, 0, 0, 0}, {-1, 0, 0, 0}, {0, 60, 0, 0}, {0, -1, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}}) {
    EXPECT_EQ(time_from_parts(h, m, s, ms), std::nullopt) << h << ':' << m << ':' << s << '.' << ms;
  }
}

TEST(TimeToParts, RoundTripsEveryMinuteOfTheDayAndRoundsToMilliseconds) {
  for (int hours = 0; hours < 24; ++hours) {
    for (int minutes = 0; minutes < 60; ++minutes) {
      for (const auto& [seconds, milliseconds] : {std::pair{0, 0}, std::pair{59, 999}}) {
        const TimeParts parts = time_to_parts(*time_from_parts(hours, minutes, seconds, milliseconds));
        ASSERT_EQ(parts.hours, hours);
        ASSERT_EQ(parts.minutes, minutes);
        ASSERT_EQ(parts.seconds, seconds);
        ASSERT_EQ(parts.milliseconds, milliseconds);
      }
    }
  }
}

TEST(TimeToParts, TakesOnlyTheTimePartOfAnyStoredValue) {
  // A stored value with a date part, a sign or no meaning at all still
  // gives a time of day a field can show.
  const TimeParts noon_next_day = time_to_parts(1.5);
  EXPECT_EQ(noon_next_day.hours, 12);
  const TimeParts negative = time_to_parts(-0.25);
  EXPECT_EQ(negative.hours, 6);
  const TimeParts almost_midnight = time_to_parts(0.99999999999);
  EXPECT_EQ(almost_midnight.hours, 0) << "rounds to the next whole millisecond, midnight";
  const TimeParts not_a_number = time_to_parts(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(not_a_number.hours, 0);
}

}  // namespace
}  // namespace ostrand
