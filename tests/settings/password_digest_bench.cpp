// Measures the password digest's speed on this machine: how many PBKDF2
// iterations per second the system's provider runs, and how long one check
// of a typed password takes with the stored work factor. Not a test; run it
// by hand, under Wine:
//   scripts/with-throwaway-wine build/windows/tests/settings/password_digest_bench.exe
#include <chrono>
#include <cstdio>

#include "settings/password_digest.h"

int main() {
  using Clock = std::chrono::steady_clock;
  const ostrand::PasswordSalt salt{};
  ostrand::password_digest("warm-up", salt);

  constexpr int k_rounds = 20;
  const auto begin = Clock::now();
  for (int i = 0; i < k_rounds; ++i) ostrand::password_digest("haslo123", salt);
  const std::chrono::duration<double> elapsed = Clock::now() - begin;

  const double per_check = elapsed.count() / k_rounds;
  std::printf("iterations per check: %lu\n", ostrand::k_password_iterations);
  std::printf("one check: %.1f ms\n", per_check * 1000.0);
  std::printf("iterations per second: %.0f\n", ostrand::k_password_iterations / per_check);
  return 0;
}
