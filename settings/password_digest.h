// The one-way form of the password: PBKDF2-HMAC-SHA-256 (RFC 8018) over the
// password's 8-bit characters with a random salt, computed by the system's
// CNG provider. The stored record is the salt followed by the digest.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ostrand {

inline constexpr std::size_t k_password_salt_size = 16;
inline constexpr std::size_t k_password_digest_size = 32;
inline constexpr std::size_t k_password_record_size = k_password_salt_size + k_password_digest_size;

// Iterations of every stored password digest. Part of the stored format:
// records written with one count never match under another, so it can never
// change without a new record type.
//
// The main window checks the password field on every keystroke, on the user
// interface thread, so one derivation must stay well inside the gap between
// two keystrokes (about 100 ms for a fast typist, less on key repeat), also
// on a PC slower than the one measured. password_digest_bench measured
// about 830,000 iterations per second under Wine 8.0 on the 2-core
// development machine (400,000 while two other builds ran): one check of
// 20,000 iterations takes 24 ms (50 ms under that load). Counts of hundreds
// of thousands would freeze typing for most of a second; the password only
// guards the settings, which the unlock code opens too.
inline constexpr unsigned long k_password_iterations = 20'000;

using PasswordSalt = std::array<std::uint8_t, k_password_salt_size>;
using PasswordDigest = std::array<std::uint8_t, k_password_digest_size>;

// PBKDF2-HMAC-SHA-256 with any parameters; throws std::runtime_error when
// the system's provider fails.
std::vector<std::uint8_t> pbkdf2_hmac_sha256(std::string_view password, std::span<const std::uint8_t> salt,
                                             unsigned long long iterations, std::size_t length);

// The digest stored for password with salt.
PasswordDigest password_digest(std::string_view password, const PasswordSalt& salt);

// Equal contents, in a time that depends only on the size, so that timing
// tells nothing about how much of a guess was right.
bool digests_equal(const PasswordDigest& a, const PasswordDigest& b);

}  // namespace ostrand
