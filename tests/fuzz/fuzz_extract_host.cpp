// extract_host reads no byte outside its input; on success the host lies
// inside the input, holds host characters only and is no longer than it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "filter/host_extraction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size heap copy, so ASan sees any read past the end.
  std::vector<char> text(data, data + size);
  const auto host = ostrand::extract_host(text);
  if (!host) return 0;
  if (host->size() > size) std::abort();
  if (!host->empty() && (host->data() < text.data() || host->data() + host->size() > text.data() + size))
    std::abort();
  for (char c : *host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("!$&'()*+-.;=_~", c);
    if (!ok || c == '\0') std::abort();
  }
  return 0;
}
