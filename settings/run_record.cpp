#include "settings/run_record.h"

#include <array>
#include <cstring>
#include <vector>

#include "settings/registry_key.h"
#include "settings/registry_names.h"

namespace ostrand {

namespace {

// The stored forms: a FILETIME as its 8 bytes; a list stamp as size and
// time of last write, 8 bytes each, with every bit set in the size for a
// missing file, then the digest's 32 bytes when there is one (a record of
// an older run has none).
constexpr std::uint64_t k_missing_size = ~std::uint64_t{0};

template <typename Action>
void swallowing_registry_errors(Action&& action) {
  try {
    action();
  } catch (const std::exception&) {
  }
}

std::array<std::uint8_t, 8> bytes_of(std::uint64_t value) {
  std::array<std::uint8_t, 8> bytes{};
  std::memcpy(bytes.data(), &value, bytes.size());
  return bytes;
}

std::uint64_t from_bytes(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::uint64_t join(const FILETIME& time) {
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

}  // namespace

LastRun read_last_run() {
  LastRun last;
  swallowing_registry_errors([&] {
    const RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    const RegistryValue alive = key.read_value(registry_names::k_alive_at);
    if (alive.type != REG_BINARY || alive.bytes.size() != 8) return;
    const std::uint64_t at = from_bytes(alive.bytes.data());
    last.alive_at = FILETIME{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
    // Anything but a non-zero DWORD, a missing value too, is no clean end:
    // a damaged value reports the gap rather than hide it.
    last.ended_cleanly = false;
    const RegistryValue ended = key.read_value(registry_names::k_ended_cleanly);
    last.ended_cleanly = ended.type == REG_DWORD && ended.bytes.size() == 4 &&
                         (ended.bytes[0] | ended.bytes[1] | ended.bytes[2] | ended.bytes[3]) != 0;
  });
  return last;
}

void mark_running(const FILETIME& now) {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    key.write_binary(registry_names::k_alive_at, bytes_of(join(now)));
    key.write_bool(registry_names::k_ended_cleanly, false);
  });
}

void mark_run_ended(const FILETIME& now) {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    key.write_binary(registry_names::k_alive_at, bytes_of(join(now)));
    key.write_bool(registry_names::k_ended_cleanly, true);
  });
}

void mark_watch_still(const FILETIME& since) {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    key.write_binary(registry_names::k_watch_still_since, bytes_of(join(since)));
  });
}

void clear_watch_still() {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    key.delete_value(registry_names::k_watch_still_since);
  });
}

std::optional<FILETIME> read_watch_still() {
  std::optional<FILETIME> since;
  swallowing_registry_errors([&] {
    const RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    const RegistryValue value = key.read_value(registry_names::k_watch_still_since);
    if (value.type != REG_BINARY || value.bytes.size() != 8) return;
    const std::uint64_t at = from_bytes(value.bytes.data());
    since = FILETIME{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
  });
  return since;
}

bool same_list_content(const ListFileStamp& a, const ListFileStamp& b) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  if (a.digest && b.digest) return *a.digest == *b.digest;
  return a.size == b.size && a.last_write == b.last_write;
}

std::optional<UnsavedReport> read_unsaved_report() {
  std::optional<UnsavedReport> unsaved;
  swallowing_registry_errors([&] {
    const RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    const RegistryValue value = key.read_value(registry_names::k_report_unsaved);
    if (value.type != REG_BINARY || value.bytes.size() != 16) return;
    const std::uint64_t from = from_bytes(value.bytes.data());
    const std::uint64_t to = from_bytes(value.bytes.data() + 8);
    unsaved = UnsavedReport{{static_cast<DWORD>(from), static_cast<DWORD>(from >> 32)},
                            {static_cast<DWORD>(to), static_cast<DWORD>(to >> 32)}};
  });
  return unsaved;
}

void mark_report_unsaved(const UnsavedReport& unsaved) {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    std::array<std::uint8_t, 16> bytes{};
    const auto from = bytes_of(join(unsaved.from));
    const auto to = bytes_of(join(unsaved.to));
    std::memcpy(bytes.data(), from.data(), 8);
    std::memcpy(bytes.data() + 8, to.data(), 8);
    key.write_binary(registry_names::k_report_unsaved, bytes);
  });
}

void clear_unsaved_report() {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_product_key);
    key.delete_value(registry_names::k_report_unsaved);
  });
}

std::optional<ListFileStamp> read_list_stamp(const std::string& file_name) {
  std::optional<ListFileStamp> stamp;
  swallowing_registry_errors([&] {
    const RegistryKey key = RegistryKey::open(registry_names::k_list_stamps_key);
    const RegistryValue value = key.read_value(file_name.c_str());
    const std::size_t length = value.bytes.size();
    if (value.type != REG_BINARY || (length != 16 && length != 16 + sizeof(FileDigest))) return;
    const std::uint64_t size = from_bytes(value.bytes.data());
    stamp = size == k_missing_size
                ? ListFileStamp{}
                : ListFileStamp{true, size, from_bytes(value.bytes.data() + 8), std::nullopt};
    if (stamp->exists && length > 16) {
      FileDigest digest{};
      std::memcpy(digest.data(), value.bytes.data() + 16, digest.size());
      stamp->digest = digest;
    }
  });
  return stamp;
}

void write_list_stamp(const std::string& file_name, const ListFileStamp& stamp) {
  swallowing_registry_errors([&] {
    RegistryKey key = RegistryKey::open(registry_names::k_list_stamps_key);
    std::vector<std::uint8_t> bytes(16);
    const auto size = bytes_of(stamp.exists ? stamp.size : k_missing_size);
    const auto last_write = bytes_of(stamp.exists ? stamp.last_write : 0);
    std::memcpy(bytes.data(), size.data(), 8);
    std::memcpy(bytes.data() + 8, last_write.data(), 8);
    if (stamp.exists && stamp.digest) bytes.insert(bytes.end(), stamp.digest->begin(), stamp.digest->end());
    key.write_binary(file_name.c_str(), bytes);
  });
}

}  // namespace ostrand
