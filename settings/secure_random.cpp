#include "settings/secure_random.h"

// bcrypt.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include <stdexcept>

namespace ostrand {

void fill_random(std::span<std::uint8_t> bytes) {
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    throw std::runtime_error("The system's random number generator failed");
  }
}

std::uint32_t uniform_random_below(std::uint32_t bound) {
  // Draws that fall in the last, incomplete run of bound values are thrown
  // away; taking them modulo bound would favour the small results.
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t usable = range - range % bound;
  for (;;) {
    std::uint32_t draw = 0;
    fill_random({reinterpret_cast<std::uint8_t*>(&draw), sizeof draw});
    if (draw < usable) return draw % bound;
  }
}

}  // namespace ostrand
