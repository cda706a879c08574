#include "filter/host_extraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ostrand {
namespace {

std::optional<std::string> host_of(std::string address) {
  const auto host = extract_host(address);
  return host ? std::optional<std::string>(*host) : std::nullopt;
}

struct HostCase {
  const char* address;
  const char* host;  // nullptr: no host can be extracted
};

TEST(ExtractHost, Table) {
  const HostCase cases[] = {
      {"http://www.example.com/index.html", "www.example.com"},
      {"HTTP://Example.COM/Index.html", "example.com"},
      {"example.com", "example.com"},
      {"   example.com/a b", "example.com"},
      {"http://exa mple.com", "exa"},
      {"example.com:8080/x", "example.com"},
      {"http://example.com:8080/", "example.com"},
      {"http://127.0.0.1:8080/", "127.0.0.1"},
      {"http://example.com:/", "example.com"},
      {"http://user:secret@example.com:8080/x", "example.com"},
      {"http://x@example.com/", "example.com"},
      {"ftp://ftp.example.org/pub/", "ftp.example.org"},
      {"x+y://example.com/", "example.com"},
      {"http://exa%6Dple.com/", "example.com"},
      {"http%3A//example.com/", "example.com"},  // decoding comes before the scheme
      {"http://example.com%2Fpath", "example.com"},
      {"http://evil.example%40example.com/", "example.com"},
      {"http://exa%4Dple.com/", nullptr},    // a decoded capital is not lowered
      {"http://ex%2541mple.com/", nullptr},  // decoded once only
      {"http://exa%20mple.com/", nullptr},
      {"http://example.com/a%20b", "example.com"},
      {"http://example.com/%zz", nullptr},
      {"http://example.com/%4", nullptr},
      {"http://example.com?q=1", nullptr},
      {"http://example.com/?q=1", "example.com"},
      {"http://example.com#top", nullptr},
      {"http://[::1]/", nullptr},
      {"c:\\windows", nullptr},
      {"about:blank", "about"},
      {"javascript:void(0)", "javascript"},
      {"file:///c:/dir/", ""},
      {"//example.com/", ""},
      {"", ""},
      {"     ", ""},
      {"http://example.com.:8080", "example.com."},
      {"http://example..com/", "example..com"},
      {"http://a@b@example.com/", nullptr},  // a second '@'
      {"http://ex,ample.com/", nullptr},
      {"http://ex\xb1mple.pl/", nullptr},  // 8-bit bytes are no host characters
      {"example.com\nsecond line", "example.com"},
      {"\texample.com", nullptr},                          // only spaces are skipped
      {"http://example.com%00.evil.com/", "example.com"},  // a decoded NUL ends the text
      {"%", nullptr},
  };
  for (const HostCase& c : cases) {
    const auto host = host_of(c.address);
    if (c.host == nullptr) {
      EXPECT_FALSE(host.has_value()) << "address: " << c.address << " gave " << host.value_or("");
    } else {
      EXPECT_EQ(host, std::optional<std::string>(c.host)) << "address: " << c.address;
    }
  }
}

TEST(ExtractHost, LongestAddressComesBackWhole) {
  const std::string address(255, 'a');
  EXPECT_EQ(host_of(address), address);
}

TEST(ExtractHost, ReadsAtMost255Bytes) {
  EXPECT_EQ(host_of(std::string(300, 'a')), std::string(255, 'a'));
  // A bad escape beyond the first 255 bytes is never seen.
  EXPECT_EQ(host_of(std::string(255, 'a') + "%zz"), std::string(255, 'a'));
}

TEST(ExtractHost, StopsAtEmbeddedNul) {
  EXPECT_EQ(host_of(std::string("example.com\0?x", 14)), "example.com");
}

}  // namespace
}  // namespace ostrand
