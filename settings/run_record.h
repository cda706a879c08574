// What the program keeps in the registry about its own runs, so that a
// start can tell the parent that the filter was off: the last sign of life
// of the running copy, whether that run ended by the quit or the end of the
// session, and how the list files looked when the program last saw them.
// Registry failures are swallowed: a trace that cannot be kept must not
// stop the filter or flood the screen with boxes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "settings/file_digest.h"

namespace ostrand {

struct LastRun {
  // The last sign of life, UTC; none before the first run.
  std::optional<FILETIME> alive_at;
  // False when the run ended in any other way than the quit or the end of
  // the session (ended from outside, crashed, power lost).
  bool ended_cleanly = true;
};

LastRun read_last_run();
// A sign of life now; ended_cleanly false until mark_run_ended.
void mark_running(const FILETIME& now);
// The quit or the end of the session.
void mark_run_ended(const FILETIME& now);

// The watch over the browser windows stands still since the moment given
// (UTC), or stands still no longer; none when it did not at the last run's
// end, or nothing readable is recorded.
void mark_watch_still(const FILETIME& since);
void clear_watch_still();
std::optional<FILETIME> read_watch_still();

// The report file could not be written from the first moment to the last
// (UTC): entries made then may be missing from it.
struct UnsavedReport {
  FILETIME from{};
  FILETIME to{};
};
// None while the file holds every entry.
std::optional<UnsavedReport> read_unsaved_report();
void mark_report_unsaved(const UnsavedReport& unsaved);
void clear_unsaved_report();

// A list file as the program last saw it: missing, or its size, time of
// last write and, once read, the digest of its content.
struct ListFileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::uint64_t last_write = 0;
  // None until the content was read (and in a record of an older run).
  std::optional<FileDigest> digest;

  bool operator==(const ListFileStamp&) const = default;
};

// Whether two looks at a list file found the same content: by the digests
// when both have one, otherwise by size and time of last write.
bool same_list_content(const ListFileStamp& a, const ListFileStamp& b);

// None when nothing is recorded for the file (the first run).
std::optional<ListFileStamp> read_list_stamp(const std::string& file_name);
void write_list_stamp(const std::string& file_name, const ListFileStamp& stamp);

}  // namespace ostrand
