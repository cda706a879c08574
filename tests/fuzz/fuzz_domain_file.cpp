// The domain list reader takes any bytes in either mode, and a database
// built from them answers every lookup as the plain literal scan does.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filter/domain_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto mode =
      (data[0] & 1) ? ostrand::ListMode::by_spread_character : ostrand::ListMode::by_top_level_domain;
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  ostrand::bad_list list;
  ostrand::LineReader lines(content);
  ostrand::load_domain_lines(list, lines, 2, mode);
  auto check = [&](std::string_view host) {
    if (ostrand::contains_domain(list, host) != ostrand::contains_domain_literal(list, host)) std::abort();
  };
  for (const char* host : {"www.example.com", "example.pl", "x.museum", "a.b", ".com", "example.com."})
    check(host);
  // Hosts cut from the input itself hit its own entries and near-misses.
  for (std::size_t start = 0; start < content.size() && start < 64; start += 7)
    check(std::string_view(content).substr(start, 40));
  return 0;
}
