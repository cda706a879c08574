#include "filter/domain_database.h"

#include <cstring>
#include <filesystem>

#include "filter/line_reader.h"
#include "filter/text.h"

namespace ostrand {

namespace {

constexpr int k_header_lines = 2;

// 'a'..'z' give 0..25, '0'..'9' give 26..35, everything else 0.
int letter_value(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  return 0;
}

// Packed codes of the top-level domains with buckets of their own. The
// single characters "0" and "1" pack to the codes of com and net.
constexpr int k_code_com_short = 26, k_code_com = 2508;
constexpr int k_code_net_short = 27, k_code_net = 13459;
constexpr int k_code_biz = 1305, k_code_edu = 4212, k_code_org = 14886, k_code_info = 275630;

}  // namespace

int bucket_index(std::string_view top_level_domain, char spread, int given_code) {
  int code = given_code;
  if (code == 0) {
    for (char c : until_nul(top_level_domain.substr(0, 4))) code = (code << 5) | letter_value(c);
  }
  int result;
  switch (code) {
    case k_code_com_short:
    case k_code_com:
      result = (letter_value(spread) << 5) | 26;
      break;
    case k_code_net_short:
    case k_code_net:
      result = (letter_value(spread) << 5) | 27;
      break;
    case k_code_biz:
      result = 28;
      break;
    case k_code_edu:
      result = 29;
      break;
    case k_code_org:
      result = 30;
      break;
    case k_code_info:
      result = 31;
      break;
    default:
      result = code;
  }
  return result & 0x7FF;
}

bad_list::bad_list() : buckets_(std::make_unique<std::array<domain, k_bucket_count>>()) {}

std::size_t bad_list::memory_bytes() const {
  std::size_t total = sizeof(*buckets_);
  for (const domain& bucket : *buckets_) total += bucket.memory_bytes();
  for (const SharedBuffer& shared : shared_buffers_)
    if (!shared.buffer.expired()) total += shared.bytes;
  return total;
}

namespace {

// Reads the sections of one list file. Each section's entry lines are
// gathered first and then handed to the bucket at once; with an owner they
// stay views into the file's buffer, which the bucket then shares.
void load_sections(bad_list& list, LineReader& lines, int header_lines, ListMode mode,
                   const std::shared_ptr<const void>& owner) {
  std::optional<std::string_view> line;
  for (int i = 0; i < header_lines; ++i)
    if (!(line = lines.next())) return;
  int file_code = 0;
  if (mode == ListMode::by_spread_character) {
    file_code = bucket_index(line->substr(line->empty() ? 0 : 1), 'a', 0);
    for (int i = 0; i < 2; ++i)
      if (!(line = lines.next())) return;
  }
  std::vector<std::string_view> entries;
  while (line && line->starts_with('#')) {
    const std::string_view key = line->substr(1);
    const int index = mode == ListMode::by_top_level_domain
                          ? bucket_index(key, 'a', 0)
                          : bucket_index({}, key.empty() ? '\0' : key[0], file_code);
    const auto count_line = lines.next();
    if (!count_line) return;
    entries.clear();
    bool file_ended = false;
    for (std::int32_t left = parse_count(*count_line); left > 0; --left) {
      const auto entry = lines.next();
      if (!entry) {
        file_ended = true;
        break;
      }
      entries.push_back(*entry);
    }
    if (!list.bucket(index).assign(entries, owner) || file_ended) return;
    line = lines.next();
  }
}

}  // namespace

void load_domain_file(bad_list& list, const std::string& file_name, int header_lines, ListMode mode) {
  auto reader = LineReader::open(file_name);
  if (!reader) return;
  // The reader moves to the heap before any line is read, so the views
  // into its buffer stay valid for as long as a bucket shares it.
  const auto shared = std::make_shared<LineReader>(std::move(*reader));
  load_sections(list, *shared, header_lines, mode, shared);
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file_name, error);
  list.shared_buffers_.push_back({shared, error ? 0 : static_cast<std::size_t>(bytes)});
}

void load_domain_lines(bad_list& list, LineReader& lines, int header_lines, ListMode mode) {
  load_sections(list, lines, header_lines, mode, nullptr);
}

bad_list load_bad_list(const std::string& lists_dir) {
  bad_list list;
  for (const DomainFile& file : k_domain_files)
    load_domain_file(list, lists_dir + "/" + std::string(file.name), k_header_lines, file.mode);
  return list;
}

std::optional<int> host_bucket(std::string_view host) {
  const std::size_t last_dot = host.rfind('.');
  if (host.size() < 3 || last_dot == std::string_view::npos || last_dot == 0) return std::nullopt;
  return bucket_index(host.substr(last_dot + 1, 4), host[last_dot - 1], 0);
}

namespace {

// The host with a dot in front, as the entries are matched against it: an
// entry written with a leading dot (".hoes.com"), which must end the dotted
// host, then forbids the domain itself and its subdomains but not names
// that merely end like it ("bootsandshoes.com") nor names it only begins
// (".chat.fr" in "chat.free.fr"). An entry without one occurs in the dotted
// host exactly where it occurs in the host, so its answer is unchanged.
class DottedHost {
 public:
  explicit DottedHost(std::string_view host) {
    if (host.size() < sizeof(local_)) {
      local_[0] = '.';
      std::memcpy(local_ + 1, host.data(), host.size());
      text_ = {local_, host.size() + 1};
    } else {
      long_ = "." + std::string(host);
      text_ = long_;
    }
  }
  std::string_view text() const { return text_; }

 private:
  char local_[512];  // hosts from an address bar hold at most 255 characters
  std::string long_;
  std::string_view text_;
};

}  // namespace

std::string_view without_trailing_dots(std::string_view host) {
  while (host.ends_with('.')) host.remove_suffix(1);
  return host;
}

bool contains_domain(const bad_list& list, std::string_view host) {
  host = without_trailing_dots(host);
  const auto index = host_bucket(host);
  return index && list.bucket(*index).any_occurs_in(DottedHost(host).text(), LeadingDot::ends_text);
}

bool contains_domain_literal(const bad_list& list, std::string_view host) {
  return domain_entry_for(list, host).has_value();
}

std::optional<std::string_view> domain_entry_for(const bad_list& list, std::string_view host) {
  host = without_trailing_dots(host);
  const auto index = host_bucket(host);
  if (!index) return std::nullopt;
  return list.bucket(*index).first_occurring_in(DottedHost(host).text(), LeadingDot::ends_text);
}

}  // namespace ostrand
