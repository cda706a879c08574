// The domain list reader takes any bytes in either mode, and a database
// built from them answers lookups for any host.
#include <cstdint>
#include <string>

#include "filter/domain_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto mode = (data[0] & 1) ? ostrand::ListMode::by_spread_character : ostrand::ListMode::by_top_level_domain;
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  ostrand::bad_list list;
  ostrand::LineReader lines(content);
  ostrand::load_domain_lines(list, lines, 2, mode);
  for (const char* host : {"www.example.com", "example.pl", "x.museum", "a.b", ".com", "example.com."})
    (void)ostrand::contains_domain(list, host);
  (void)ostrand::contains_domain(list, content.substr(0, 255));
  return 0;
}
