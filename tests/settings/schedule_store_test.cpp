// The weekly schedule in the registry: defaults for days not stored, the
// stored form, and what stays in memory when a stored value is bad.
#include <gtest/gtest.h>

#include <string>

#include "settings/registry_key.h"
#include "settings/settings_store.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand {
namespace {

using registry_names::day_end_value;
using registry_names::day_start_value;
using registry_names::k_days_key;

const std::wstring k_open_problem = L"Problem z otwarciem rejestru!";

// A distinct stored window per day: d:00 to d:30 (seconds 59.999).
DayWindow stored_window(int day) { return {time_of_day(day, 0, 0, 0), time_of_day(day, 30, 59, 999)}; }
// What memory held before a load: something no store value equals.
DayWindow previous_window(int day) { return {time_of_day(20, day, 0, 0), time_of_day(21, day, 59, 999)}; }

WeekSchedule previous_schedule() {
  WeekSchedule schedule;
  for (int day = 0; day < 7; ++day) schedule[day] = previous_window(day);
  return schedule;
}

void store_every_day() {
  for (int day = 0; day < 7; ++day) {
    test_support::put_time(k_days_key, day_start_value(day).c_str(), stored_window(day).start);
    test_support::put_time(k_days_key, day_end_value(day).c_str(), stored_window(day).end);
  }
}

void expect_window(const WeekSchedule& schedule, int day, DayWindow expected, const std::string& context) {
  EXPECT_EQ(schedule[day].start, expected.start) << context << ", start of day " << day;
  EXPECT_EQ(schedule[day].end, expected.end) << context << ", end of day " << day;
}

class ScheduleStoreTest : public test_support::RegistryTest {};

TEST_F(ScheduleStoreTest, AFreshInstallationGetsTheDefaultsAndAnEmptyDaysKey) {
  ASSERT_FALSE(test_support::key_exists(k_days_key));
  WeekSchedule schedule{};
  load_schedule(schedule);
  for (int day = 0; day < 7; ++day) expect_window(schedule, day, k_default_day_window, "fresh");
  EXPECT_EQ(schedule[0].end, 86'399'999.0 / 86'400'000.0);
  EXPECT_TRUE(test_support::key_exists(k_days_key)) << "showing the settings creates the Days key";
  EXPECT_FALSE(test_support::stored_value(k_days_key, "00"));
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ScheduleStoreTest, SavedScheduleIsStoredAsFourteenTimesAndLoadsBack) {
  WeekSchedule saved;
  for (int day = 0; day < 7; ++day) saved[day] = stored_window(day);
  save_schedule(saved);
  for (int day = 0; day < 7; ++day) {
    for (const std::string& name : {day_start_value(day), day_end_value(day)}) {
      const auto value = test_support::stored_value(k_days_key, name.c_str());
      ASSERT_TRUE(value) << name;
      EXPECT_EQ(value->type, DWORD{REG_BINARY}) << name;
      EXPECT_EQ(value->bytes.size(), 8u) << name;
    }
  }
  EXPECT_TRUE(test_support::stored_value(k_days_key, "00")) << "Monday's start is 00";
  EXPECT_TRUE(test_support::stored_value(k_days_key, "16")) << "Sunday's end is 16";
  WeekSchedule loaded = previous_schedule();
  load_schedule(loaded);
  for (int day = 0; day < 7; ++day) expect_window(loaded, day, saved[day], "round trip");
  EXPECT_TRUE(notices_.empty());
}

TEST_F(ScheduleStoreTest, ADayMissingEitherValueGetsTheDefaults) {
  store_every_day();
  RegistryKey days = RegistryKey::open(k_days_key);
  days.delete_value("13");  // Thursday keeps only its start
  days.delete_value("05");  // Saturday keeps only its end
  WeekSchedule schedule = previous_schedule();
  load_schedule(schedule);
  for (int day = 0; day < 7; ++day) {
    expect_window(schedule, day, day == 3 || day == 5 ? k_default_day_window : stored_window(day), "partial");
  }
  EXPECT_TRUE(notices_.empty());
}

// A bad value ends the load with the box. Days before the bad one hold the
// stored values, on its day the start is replaced when only the end was
// bad, and later days keep what memory held.
TEST_F(ScheduleStoreTest, ABadValueShowsTheBoxAndKeepsWhatWasNotReached) {
  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;
    int bad_day;
    bool bad_is_end;
  };
  const Case cases[] = {
      {"02", REG_DWORD, std::string(4, '\0'), 2, false}, {"12", REG_DWORD, std::string(4, '\0'), 2, true},
      {"00", REG_SZ, std::string("0.5", 4), 0, false},   {"05", REG_BINARY, std::string(12, '\0'), 5, false},
      {"16", REG_BINARY, std::string(4, '\0'), 6, true}, {"14", REG_BINARY, "", 4, true},
  };
  for (const Case& c : cases) {
    RegDeleteTreeA(HKEY_CURRENT_USER, k_days_key);
    store_every_day();
    test_support::put_value(k_days_key, c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    notices_.clear();
    WeekSchedule schedule = previous_schedule();
    load_schedule(schedule);
    EXPECT_EQ(notices_, std::vector<std::wstring>{k_open_problem}) << c.name;
    for (int day = 0; day < 7; ++day) {
      const std::string context = std::string("bad ") + c.name;
      if (day < c.bad_day) {
        expect_window(schedule, day, stored_window(day), context);
      } else if (day == c.bad_day && c.bad_is_end) {
        expect_window(schedule, day, {stored_window(day).start, previous_window(day).end}, context);
      } else {
        expect_window(schedule, day, previous_window(day), context);
      }
    }
  }
}

TEST_F(ScheduleStoreTest, ADaysKeyThatCannotBeCreatedGivesTheDefaultsAndRefusesSaving) {
  test_support::make_product_key_volatile();
  WeekSchedule schedule = previous_schedule();
  load_schedule(schedule);
  for (int day = 0; day < 7; ++day) expect_window(schedule, day, k_default_day_window, "no key");
  EXPECT_TRUE(notices_.empty()) << "a key that cannot be opened fails nothing by itself";
  try {
    save_schedule(schedule);
    FAIL() << "saved without a key";
  } catch (const RegistryError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for '00'");
  }
}

}  // namespace
}  // namespace ostrand
