// The domain database: 2048 buckets of forbidden-domain entries, read from
// the seven domain list files. A host's bucket comes from its top-level
// domain (and, for com and net, the character before the last dot); a host
// is found when some entry of that bucket occurs in it as a substring, the
// host taken with a dot in front (see contains_domain).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filter/line_reader.h"
#include "filter/text_list.h"

namespace ostrand {

inline constexpr int k_bucket_count = 2048;

// One bucket of the database, its entries in the order they were read.
using domain = TextList;

// The bucket key of a top-level domain text (only its first four
// characters count), a spread character and a given code (0: computed
// from the text). com and net spread over 36 buckets by the spread
// character; biz, edu, org and info have fixed buckets.
int bucket_index(std::string_view top_level_domain, char spread, int given_code);

// How a domain list file is laid out: mode 0 sections are keyed by a
// top-level domain; mode 1 files name one top-level domain in their second
// line and key their sections by the spread character.
enum class ListMode { by_top_level_domain = 0, by_spread_character = 1 };

struct DomainFile {
  std::string_view name;
  std::string_view top_level_domain;  // the one it holds; empty for general.list
  ListMode mode;
};

// The seven domain list files, in the order they are read: a later file
// overrides an earlier one bucket by bucket.
inline constexpr std::array<DomainFile, 7> k_domain_files{{
    {"general.list", "", ListMode::by_top_level_domain},
    {"com.list", "com", ListMode::by_spread_character},
    {"net.list", "net", ListMode::by_spread_character},
    {"biz.list", "biz", ListMode::by_top_level_domain},
    {"edu.list", "edu", ListMode::by_top_level_domain},
    {"org.list", "org", ListMode::by_top_level_domain},
    {"info.list", "info", ListMode::by_top_level_domain},
}};

// The bucket a host is looked up in: that of its top-level domain and the
// character before its last dot. None for hosts of fewer than three
// characters or without a dot after their first character. The host is
// taken as it is: contains_domain drops a trailing dot first.
std::optional<int> host_bucket(std::string_view host);

// The host without the dots at its end: a trailing dot names the same host
// ("example.com." is example.com), and a browser keeps it in the address.
std::string_view without_trailing_dots(std::string_view host);

class bad_list {
 public:
  bad_list();

  const domain& bucket(int index) const { return (*buckets_)[static_cast<std::size_t>(index)]; }
  domain& bucket(int index) { return (*buckets_)[static_cast<std::size_t>(index)]; }

  // Bytes held by the database, the file buffers its buckets share included.
  std::size_t memory_bytes() const;

 private:
  friend void load_domain_file(bad_list& list, const std::string& file_name, int header_lines, ListMode mode);

  // A file buffer that buckets share instead of copying their entries.
  struct SharedBuffer {
    std::weak_ptr<const void> buffer;
    std::size_t bytes;
  };
  std::unique_ptr<std::array<domain, k_bucket_count>> buckets_;
  std::vector<SharedBuffer> shared_buffers_;
};

// Reads one list file into the buckets; a later section replaces what its
// bucket held. A file that cannot be opened adds nothing.
void load_domain_file(bad_list& list, const std::string& file_name, int header_lines, ListMode mode);
// The same over lines already open (the file's content, for fuzzing).
void load_domain_lines(bad_list& list, LineReader& lines, int header_lines, ListMode mode);

// The database built from the seven list files in lists_dir, in their order.
bad_list load_bad_list(const std::string& lists_dir);

// True when some entry of the host's bucket occurs in the host, the host
// judged without its trailing dots and as if it began with a dot: an entry
// with a leading dot (".hoes.com") at its end, so that it forbids the
// domain itself and its subdomains, and neither "bootsandshoes.com" nor,
// for ".chat.fr", "chat.free.fr"; every other entry as a plain substring
// of the host. Hosts too short or without a usable dot are never found.
bool contains_domain(const bad_list& list, std::string_view host);
// The same answer by trying the bucket's entries one by one: the reference
// that contains_domain is tested and measured against.
bool contains_domain_literal(const bad_list& list, std::string_view host);
// The entry that contains_domain finds for host (the first of its bucket),
// as the list holds it; none when the host is not found.
std::optional<std::string_view> domain_entry_for(const bad_list& list, std::string_view host);

}  // namespace ostrand
