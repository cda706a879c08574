// The weekly schedule in the registry: two 8-byte times per weekday under
// the Days subkey.
#include <string>

#include "settings/registry_key.h"
#include "settings/registry_names.h"
#include "settings/settings_store.h"
#include "win/notice.h"

namespace ostrand {

void load_schedule(WeekSchedule& schedule) {
  try {
    // Opening creates the empty Days subkey on a fresh installation.
    const RegistryKey key = RegistryKey::open(registry_names::k_days_key);
    for (std::size_t day = 0; day < schedule.size(); ++day) {
      const std::string start = registry_names::day_start_value(static_cast<int>(day));
      const std::string end = registry_names::day_end_value(static_cast<int>(day));
      if (key.value_exists(start.c_str()) && key.value_exists(end.c_str())) {
        // Stored one at a time: a failing end read leaves the new start.
        schedule[day].start = key.read_time(start.c_str());
        schedule[day].end = key.read_time(end.c_str());
      } else {
        schedule[day] = k_default_day_window;
      }
    }
  } catch (const RegistryError&) {
    show_notice(notice::k_registry_open);
  }
}

void save_schedule(const WeekSchedule& schedule) {
  RegistryKey key = RegistryKey::open(registry_names::k_days_key);
  for (std::size_t day = 0; day < schedule.size(); ++day) {
    key.write_time(registry_names::day_start_value(static_cast<int>(day)).c_str(), schedule[day].start);
    key.write_time(registry_names::day_end_value(static_cast<int>(day)).c_str(), schedule[day].end);
  }
}

}  // namespace ostrand
