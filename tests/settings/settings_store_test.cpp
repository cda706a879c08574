// The settings window's refresh and save: the order of the steps, what the
// window is handed as each value is read, and how far a failure gets.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/settings/registry_test_support.h"
#include "win/program_path.h"

namespace ostrand {
namespace {

using namespace std::string_literals;
using registry_names::k_autostart;
using registry_names::k_days_key;
using registry_names::k_product_key;
using registry_names::k_report_file_name;
using registry_names::k_report_to_file;
using registry_names::k_run_key;

const std::wstring k_open_problem = L"Problem z otwarciem rejestru!";
const std::wstring k_write_problem = L"Problem z zapisem rejestru!";

using Events = std::vector<std::string>;

// What the settings window is handed, in the order the refresh reads it.
Events handed(const LoadedSettings& loaded) {
  // An empty optional adds no event, so a refresh that stopped early shows up as a shorter list.
  // The schedule leaves only its presence here; tests that care about its times compare them
  // separately.
  Events events;
  if (loaded.autostart) events.push_back(*loaded.autostart ? "autostart on" : "autostart off");
  if (loaded.schedule) events.push_back("schedule");
  if (loaded.report.report_to_file)
    events.push_back(*loaded.report.report_to_file ? "report on" : "report off");
  if (loaded.report.report_file_name) events.push_back("file " + *loaded.report.report_file_name);
  return events;
}

using Step = LoadedSettings::Step;

// Start and end differ on all seven days, so a time stored under the wrong day cannot go
// unnoticed: day 0 runs from 08:15 to 16:00:59.999, day 6 from 14:15 to 16:06:59.999.
WeekSchedule sample_schedule() {
  WeekSchedule schedule;
  for (int day = 0; day < 7; ++day)
    schedule[day] = {time_of_day(8 + day, 15, 0, 0), time_of_day(16, day, 59, 999)};
  return schedule;
}

class SettingsStoreTest : public test_support::RegistryTest {
 protected:
  // Stands for the schedule the window already holds. load_settings takes it as the fallback for
  // days it cannot read; it is all zeros unless a test fills it.
  WeekSchedule schedule_{};
};

TEST_F(SettingsStoreTest, FreshInstallationHandsOverAutostartAndTheDefaultSchedule) {
  const LoadedSettings loaded = load_settings(schedule_);
  EXPECT_EQ(handed(loaded), (Events{"autostart off", "schedule"}))
      << "unstored report settings are not handed over";
  ASSERT_TRUE(loaded.schedule);
  // With nothing stored, the day gets the default window and not the zeros passed in through
  // schedule_.
  EXPECT_EQ((*loaded.schedule)[0].end, k_default_day_window.end);
  EXPECT_EQ(loaded.failed_step, std::nullopt);
  // Loading is not a pure read: the days key is there afterwards, although this test saved
  // nothing.
  EXPECT_TRUE(test_support::key_exists(k_days_key));
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SettingsStoreTest, SavedSettingsLoadBackInOrder) {
  // Autostart and reporting get opposite values, so a mix-up of the two flags would change the
  // events expected below.
  save_settings(true, false, "C:\\Raporty\\dzieci.txt", sample_schedule());
  EXPECT_TRUE(notices_.empty());
  const LoadedSettings loaded = load_settings(schedule_);
  EXPECT_EQ(handed(loaded),
            (Events{"autostart on", "schedule", "report off", "file C:\\Raporty\\dzieci.txt"}));
  ASSERT_TRUE(loaded.schedule);
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ((*loaded.schedule)[day].start, sample_schedule()[day].start) << day;
    EXPECT_EQ((*loaded.schedule)[day].end, sample_schedule()[day].end) << day;
  }
  EXPECT_EQ(loaded.failed_step, std::nullopt);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SettingsStoreTest, SaveWritesEveryValueInItsStoredForm) {
  save_settings(true, true, "raport.txt", sample_schedule());
  // The stored command is the path in double quotes plus its terminating zero. The s suffix keeps
  // that zero in the literal; as a plain C string it would end before it.
  EXPECT_EQ(test_support::stored_value(k_run_key, k_autostart)->bytes,
            test_support::bytes_of('"' + program_path() + "\"\0"s));
  const auto report = test_support::stored_value(k_product_key, k_report_to_file);
  EXPECT_EQ(report->type, DWORD{REG_DWORD});
  // A DWORD is stored with its lowest byte first, so 1 becomes 1, 0, 0, 0.
  EXPECT_EQ(report->bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  const auto name = test_support::stored_value(k_product_key, k_report_file_name);
  EXPECT_EQ(name->type, DWORD{REG_SZ});
  EXPECT_EQ(name->bytes, test_support::bytes_of("raport.txt\0"s));
  // The second digit is the day, 0 to 6, and the first picks one of that day's two times, which
  // makes 14 values for 7 days.
  for (const char* day_value :
       {"00", "10", "01", "11", "02", "12", "03", "13", "04", "14", "05", "15", "06", "16"}) {
    EXPECT_TRUE(test_support::stored_value(k_days_key, day_value)) << day_value;
  }

  // Saves over the values of the first save, so that the autostart entry has to be removed and the
  // report values replaced, not merely left unwritten.
  save_settings(false, false, "", sample_schedule());
  EXPECT_FALSE(test_support::stored_value(k_run_key, k_autostart)) << "off removes the entry";
  EXPECT_EQ(test_support::stored_value(k_product_key, k_report_to_file)->bytes,
            (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // An empty name is stored as a lone terminating zero, which is different from having no value at
  // all.
  EXPECT_EQ(test_support::stored_value(k_product_key, k_report_file_name)->bytes,
            std::vector<std::uint8_t>{0})
      << "the name is written also when reporting is off";
  // The entry is already gone after the previous save, so this one has nothing to delete and must
  // not count that as a write failure.
  save_settings(false, false, "", sample_schedule());
  EXPECT_TRUE(notices_.empty()) << "off with no entry succeeds";
}

TEST_F(SettingsStoreTest, ReportSettingsReadOnlyWhatIsStored) {
  // A missing value reads as nullopt and not as false or an empty name, which lets the refresh
  // leave out what was never stored.
  EXPECT_EQ(read_report_settings().report_to_file, std::nullopt);
  EXPECT_EQ(read_report_settings().report_file_name, std::nullopt);
  test_support::put_dword(k_product_key, k_report_to_file, 2);
  EXPECT_EQ(read_report_settings().report_to_file, true) << "any value but 0 is on";
  EXPECT_EQ(read_report_settings().report_file_name, std::nullopt);
  test_support::put_dword(k_product_key, k_report_to_file, 0);
  // Expandable text is accepted like plain text, but the variable in it comes back as written, not
  // replaced by a folder.
  test_support::put_text(k_product_key, k_report_file_name, "%USERPROFILE%\\r.txt", REG_EXPAND_SZ);
  const ReportSettings settings = read_report_settings();
  EXPECT_EQ(settings.report_to_file, false);
  EXPECT_EQ(settings.report_file_name, "%USERPROFILE%\\r.txt");
}

// Each bad stored value: the boxes the refresh shows and what the window
// was handed before the refresh stopped.
TEST_F(SettingsStoreTest, BadStoredValuesStopTheRefreshWhereThePartsSay) {
  struct Case {
    const char* what;
    const char* key;
    const char* name;
    DWORD type;
    std::string bytes;
    Events handed;
    // Empty when the refresh ran to its end, even if a box was shown on the way.
    std::optional<Step> stopped_at;
    std::vector<std::wstring> boxes;
  };
  // Four bytes are the right size for a DWORD, so where text is expected only the type is wrong.
  const std::string number(4, '\1');
  // The expected events follow the reading order: autostart, schedule, report flag, file name. A
  // bad autostart entry therefore hands over nothing, while a bad file name still leaves "report
  // on" handed over, because the flag was read before it.
  const Case cases[] = {
      {"Raport as text",
       k_product_key,
       k_report_to_file,
       REG_SZ,
       "1\0"s,
       Events{"autostart on", "schedule"},
       Step::report_settings,
       {k_open_problem}},
      {"Raport too long",
       k_product_key,
       k_report_to_file,
       REG_DWORD,
       std::string(8, '\1'),
       Events{"autostart on", "schedule"},
       Step::report_settings,
       {k_open_problem}},
      {"Raport_plik a number",
       k_product_key,
       k_report_file_name,
       REG_DWORD,
       number,
       Events{"autostart on", "schedule", "report on"},
       Step::report_settings,
       {k_open_problem}},
      {"Raport_plik binary",
       k_product_key,
       k_report_file_name,
       REG_BINARY,
       "raport.txt"s,
       Events{"autostart on", "schedule", "report on"},
       Step::report_settings,
       {k_open_problem}},
      {"Tarnwell a number",
       k_run_key,
       k_autostart,
       REG_DWORD,
       number,
       Events{},
       Step::autostart,
       {k_open_problem}},
      // The schedule's own box; the refresh goes on.
      {"02 a number",
       k_days_key,
       "02",
       REG_DWORD,
       number,
       Events{"autostart on", "schedule", "report on", "file raport.txt"},
       std::nullopt,
       {k_open_problem}},
      {"UserPass a number",
       k_product_key,
       "UserPass",
       REG_DWORD,
       number,
       Events{"autostart on", "schedule", "report on", "file raport.txt"},
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left under the maker key. The save that follows writes the
    // autostart entry anew, so a bad one from an earlier case is replaced as well.
    RegDeleteTreeA(HKEY_CURRENT_USER, registry_names::k_maker_key);
    save_settings(true, true, "raport.txt", sample_schedule());
    ASSERT_TRUE(notices_.empty());
    // Must come after the save, which would otherwise overwrite the bad value with a good one. The
    // bytes go in exactly as given, with no terminating zero added.
    test_support::put_value(c.key, c.name, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    const LoadedSettings loaded = load_settings(schedule_);
    EXPECT_EQ(handed(loaded), c.handed) << c.what;
    EXPECT_EQ(loaded.failed_step, c.stopped_at) << c.what;
    EXPECT_EQ(notices_, c.boxes) << c.what;
    // The fixture collects boxes across the whole test; without this the next round would stop at
    // its check for an empty list.
    notices_.clear();
  }
}

TEST_F(SettingsStoreTest, BadDayKeepsEarlierDaysAndTheRestOfTheRefresh) {
  save_settings(false, true, "raport.txt", sample_schedule());
  // Spoils one time of day 2. Days are read in ascending order, so days 0 and 1 are already taken
  // from the registry when the reading fails.
  test_support::put_dword(k_days_key, "02", 1);
  // What the window held before: something no stored value equals.
  for (int day = 0; day < 7; ++day) schedule_[day] = {time_of_day(20, day, 0, 0), time_of_day(21, day, 0, 0)};
  const LoadedSettings loaded = load_settings(schedule_);
  EXPECT_EQ(notices_, std::vector<std::wstring>{k_open_problem});
  EXPECT_EQ(handed(loaded), (Events{"autostart off", "schedule", "report on", "file raport.txt"}));
  EXPECT_EQ(loaded.failed_step, std::nullopt) << "the schedule's failure never stops the refresh";
  ASSERT_TRUE(loaded.schedule);
  // Stored days win up to the bad one: day 1 starts at 09:15 as saved, not at the 20:01 the window
  // held.
  for (int day = 0; day < 2; ++day)
    EXPECT_EQ((*loaded.schedule)[day].start, sample_schedule()[day].start) << day;
  // From the bad day on, the window's own times stay, even for days whose stored values are good:
  // day 3 starts at 20:03, not at the saved 11:15.
  for (int day = 2; day < 7; ++day) EXPECT_EQ((*loaded.schedule)[day].start, schedule_[day].start) << day;
}

TEST_F(SettingsStoreTest, BadScheduleAndBadReportShowTwoBoxes) {
  save_settings(false, true, "raport.txt", sample_schedule());
  // Two separate failures in one refresh. The schedule shows its box and lets the refresh go on,
  // so the report flag is still read and shows a second one; only the latter is recorded as the
  // failed step.
  test_support::put_dword(k_days_key, "10", 1);
  test_support::put_text(k_product_key, k_report_to_file, "tak");
  const LoadedSettings loaded = load_settings(schedule_);
  EXPECT_EQ(notices_, (std::vector<std::wstring>{k_open_problem, k_open_problem}));
  EXPECT_EQ(handed(loaded), (Events{"autostart off", "schedule"}));
  EXPECT_EQ(loaded.failed_step, Step::report_settings);
}

// The system refuses keys below a volatile key, so the save fails at a
// chosen step with the earlier steps' writes already made.
TEST_F(SettingsStoreTest, FailureInTheScheduleKeepsAutostartAndReportWrites) {
  // A volatile key still accepts values, but no lasting key can be created below it. The report
  // values therefore go into the product key, and the save fails only when it needs the days key.
  test_support::make_product_key_volatile();
  save_settings(true, false, "raport.txt", sample_schedule());
  EXPECT_EQ(notices_, std::vector<std::wstring>{k_write_problem});
  EXPECT_TRUE(test_support::stored_value(k_run_key, k_autostart)) << "step 1 stays";
  EXPECT_TRUE(test_support::stored_value(k_product_key, k_report_to_file)) << "step 2 stays";
  EXPECT_TRUE(test_support::stored_value(k_product_key, k_report_file_name)) << "step 2 stays";
  EXPECT_FALSE(test_support::key_exists(k_days_key));
}

TEST_F(SettingsStoreTest, FailureInTheReportSettingsKeepsTheAutostartChangeAndSkipsTheSchedule) {
  // Gives the save an entry to remove; without it the check that the removal stays would prove
  // nothing.
  test_support::put_text(k_run_key, k_autostart, program_path());
  // One level higher than in the test before: now the product key itself cannot be created, so the
  // save already fails at the report settings and never gets to the schedule.
  test_support::make_maker_key_volatile();
  save_settings(false, true, "raport.txt", sample_schedule());
  EXPECT_EQ(notices_, std::vector<std::wstring>{k_write_problem});
  EXPECT_FALSE(test_support::stored_value(k_run_key, k_autostart)) << "the removal of step 1 stays";
  EXPECT_FALSE(test_support::key_exists(k_product_key));

  // The refresh in the same state: nothing stored, nothing fails.
  const LoadedSettings loaded = load_settings(schedule_);
  EXPECT_EQ(handed(loaded), (Events{"autostart off", "schedule"}));
  EXPECT_EQ(loaded.failed_step, std::nullopt);
  // The one box is the save's. The refresh adds none, although the product key and the days key
  // below it do not exist and cannot be created here.
  EXPECT_EQ(notices_.size(), 1u);
}

}  // namespace
}  // namespace ostrand
