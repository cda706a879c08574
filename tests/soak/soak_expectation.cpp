#include "tests/soak/soak_expectation.h"

#include <vector>

#include "filter/judging.h"

namespace ostrand::soak {

namespace {

// The judging functions work in place on a NUL-terminated buffer.
std::vector<char> buffer_of(const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.resize(std::max(buffer.size(), k_max_text_length) + 1, '\0');
  return buffer;
}

// A single-line edit control keeps its text up to the first line break.
std::string as_single_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

Expectation expect(const FilterSet& filter_set, const SoakWindow& window) {
  Expectation expectation;
  std::vector<char> title = buffer_of(window.title);
  const TitleVerdict title_verdict = judge_title(filter_set, title);
  expectation.lowered_title = std::string(title_verdict.lowered_title);

  // The monitor reads an address as it reads a title: its first 254
  // characters.
  const std::string shown_address = window.modern ? window.address : as_single_line(window.address);
  std::vector<char> address = buffer_of(shown_address.substr(0, k_max_title_length));
  const std::optional<AddressVerdict> address_verdict = judge_address(filter_set, address);
  if (window.modern) {
    // Today's browsers: the title alone may send a window away, and the
    // report names the host when a field was read, else the title.
    const bool host_forbidden = window.address_reachable && address_verdict && address_verdict->forbidden;
    expectation.forbidden = title_verdict.forbidden || host_forbidden;
    expectation.host = window.address_reachable && address_verdict ? std::string(address_verdict->host)
                                                                   : expectation.lowered_title;
    return expectation;
  }
  // The address-bar path: nothing happens without an address bar and a host.
  if (!window.address_reachable || !address_verdict) return expectation;
  expectation.forbidden = title_verdict.forbidden || address_verdict->forbidden;
  expectation.host = std::string(address_verdict->host);
  return expectation;
}

}  // namespace ostrand::soak
