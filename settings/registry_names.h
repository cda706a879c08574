// Where the program keeps its settings in the current user's registry: key
// paths (relative to HKEY_CURRENT_USER) and value names. They are the stored
// format, read back by later versions, so they are never translated.
#pragma once

#include <string>

namespace ostrand::registry_names {

inline constexpr const char* k_maker_key = "Software\\Kestrova";
inline constexpr const char* k_product_key = "Software\\Kestrova\\Varnel";
inline constexpr const char* k_days_key = "Software\\Kestrova\\Varnel\\Days";
// The list files as the program last saw them, one value per file.
inline constexpr const char* k_list_stamps_key = "Software\\Kestrova\\Varnel\\Lists";
inline constexpr const char* k_run_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Under the product key.
inline constexpr const char* k_unlock_code = "Pass";
inline constexpr const char* k_password = "UserPass";
inline constexpr const char* k_report_to_file = "Raport";
inline constexpr const char* k_report_file_name = "Raport_plik";
// The running copy's last sign of life (a FILETIME, UTC, in 8 bytes) and
// whether its run ended by the quit or the end of the session.
inline constexpr const char* k_alive_at = "AliveAt";
inline constexpr const char* k_ended_cleanly = "EndedCleanly";
// The program's settings as it last left them (settings/settings_seen.h).
inline constexpr const char* k_settings_seen = "SettingsSeen";
// The wrong checks of a typed password or unlock code in a row, and the
// moment before which no check runs (settings/guess_limit.h).
inline constexpr const char* k_guesses = "Guesses";
// Since when the watch over the browser windows stands still (a FILETIME,
// UTC, in 8 bytes), while it does: a start after a kill reports it.
inline constexpr const char* k_watch_still_since = "WatchStillSince";
// From when to when the report file could not be written (two FILETIMEs,
// UTC, in 16 bytes); none while the file holds every entry.
inline constexpr const char* k_report_unsaved = "ReportUnsaved";

// Under the Run key.
inline constexpr const char* k_autostart = "Tarnwell";

// Under the Days key: "0" or "1" followed by the weekday (0 Monday .. 6
// Sunday), so Monday's window is "00" and "10".
inline std::string day_start_value(int weekday) { return std::string(1, '0') + char('0' + weekday); }
inline std::string day_end_value(int weekday) { return std::string(1, '1') + char('0' + weekday); }

}  // namespace ostrand::registry_names
