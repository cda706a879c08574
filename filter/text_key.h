// The key by which a text index files an entry and finds it again in a
// text, defined once for both sides. An entry with a dot is keyed by the (at
// most 16) bytes before its last dot; a text has one such key for each
// count of bytes before each of its dots. An entry without a dot is keyed by
// its first (at most 16) bytes; a text has one for each count at each
// position. Internal to the engine's TextIndex.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ostrand::text_key {

// Key bytes are packed into 64-bit words by memcpy; the packing assumes the
// byte order of x86-64, the only target.
static_assert(std::endian::native == std::endian::little, "text keys pack bytes little-endian");

// A key holds at most this many bytes of an entry. Entries whose keys
// would be longer share the class k_key_bytes and are told apart when
// verified; 16 bytes keep such groups small on real lists.
inline constexpr std::size_t k_key_bytes = 16;

// k_high_bytes[n]: the n high bytes of a word; k_low_bytes[n]: the n low ones.
inline constexpr std::uint64_t k_high_bytes[9] = {0,
                                                  0xFF00000000000000ULL,
                                                  0xFFFF000000000000ULL,
                                                  0xFFFFFF0000000000ULL,
                                                  0xFFFFFFFF00000000ULL,
                                                  0xFFFFFFFFFF000000ULL,
                                                  0xFFFFFFFFFFFF0000ULL,
                                                  0xFFFFFFFFFFFFFF00ULL,
                                                  0xFFFFFFFFFFFFFFFFULL};
inline constexpr std::uint64_t k_low_bytes[9] = {0,
                                                 0x00000000000000FFULL,
                                                 0x000000000000FFFFULL,
                                                 0x0000000000FFFFFFULL,
                                                 0x00000000FFFFFFFFULL,
                                                 0x000000FFFFFFFFFFULL,
                                                 0x0000FFFFFFFFFFFFULL,
                                                 0x00FFFFFFFFFFFFFFULL,
                                                 0xFFFFFFFFFFFFFFFFULL};

// Fixed odd multipliers and seeds (from splitmix64). A key is summed from
// its two words as products, which is cheap enough to do for every key a
// text has; the index's filter bit comes from the sum, and only keys that
// pass the filter are mixed further for the table.
inline constexpr std::uint64_t k_near_word = 0x9E6C63D0676A9A99ULL;
inline constexpr std::uint64_t k_far_word = 0xE1B3D9C9DE9A8F3BULL;
inline constexpr std::uint64_t k_class_factor = 0xB492B66FBE98F273ULL;
inline constexpr std::uint64_t k_dotted_seed = 0x2545F4914F6CDD1DULL;
inline constexpr std::uint64_t k_dotless_seed = 0x5851F42D4C957F2DULL;

inline std::uint64_t load_word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The bytes text[at, min(at + 8, size)) in the low bytes of a word, the
// rest zero; at < size. One 8-byte load whenever the text is long enough.
inline std::uint64_t load_from(const char* text, std::size_t size, std::size_t at) {
  if (at + 8 <= size) return load_word(text + at);
  if (size >= 8) return load_word(text + size - 8) >> (8 * (at + 8 - size));
  std::uint64_t w = 0;
  std::memcpy(&w, text + at, size - at);
  return w;
}

// The position of the last dot of text, npos when it has none.
inline std::size_t last_dot(std::string_view text) {
  std::size_t end = text.size();
  // Most entries end in a dot and a short top-level domain: look at their
  // last eight bytes at once. The high bit of each byte that is a dot,
  // exactly (no carry crosses from one byte into the next):
  if (end >= 8) {
    constexpr std::uint64_t k_low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t w = load_word(text.data() + end - 8) ^ 0x2E2E2E2E2E2E2E2EULL;
    const std::uint64_t dots = ~(((w & k_low7) + k_low7) | w | k_low7);
    if (dots) return end - 8 + (63 - static_cast<std::size_t>(std::countl_zero(dots))) / 8;
    end -= 8;
  }
  while (end > 0)
    if (text[--end] == '.') return end;
  return std::string_view::npos;
}

// The bytes a key is made of, in two words.
struct Words {
  std::uint64_t near;
  std::uint64_t far;
};

// The 16 bytes before position dot: the nearest eight in the high bytes of
// near, the eight before those in the high bytes of far, bytes before the
// text's start zero; dot <= size. Branch-free on dot, as building an index
// is mostly this over entries whose lengths vary from one to the next.
inline Words words_before(const char* text, std::size_t size, std::size_t dot) {
  char padded[8] = {};
  if (size < 8) {
    std::memcpy(padded, text, size);
    text = padded;
  }
  const std::size_t at_least_8 = 0 - static_cast<std::size_t>(dot >= 8);
  const std::size_t at_least_16 = 0 - static_cast<std::size_t>(dot >= 16);
  const std::size_t near_at = (dot - 8) & at_least_8;
  const std::size_t near_shift = (8 * (8 - dot)) & ~at_least_8 & 63;
  const std::size_t far_at = (dot - 16) & at_least_16;
  const std::size_t far_shift = (8 * (16 - dot)) & ~at_least_16 & 63;
  const std::size_t over_8 = (dot - 8) & (0 - static_cast<std::size_t>(dot > 8));
  return {(load_word(text + near_at) << near_shift) & k_high_bytes[std::min<std::size_t>(dot, 8)],
          (load_word(text + far_at) << far_shift) & k_high_bytes[std::min<std::size_t>(over_8, 8)]};
}

// The 16 bytes from position at on: the first eight in the low bytes of
// near, the next eight in far, bytes past the text's end zero; at < size.
inline Words words_from(const char* text, std::size_t size, std::size_t at) {
  return {load_from(text, size, at), at + 8 < size ? load_from(text, size, at + 8) : 0};
}

inline std::uint64_t key_sum(std::uint64_t near, std::uint64_t far, std::uint64_t seed,
                             std::size_t key_class) {
  return near * k_near_word + far * k_far_word + (seed + key_class * k_class_factor);
}

// The key of the key_class bytes before a dot, from words_before at it.
inline std::uint64_t dotted_key(Words before, std::size_t key_class) {
  return key_sum(before.near & k_high_bytes[std::min<std::size_t>(key_class, 8)],
                 before.far & k_high_bytes[key_class > 8 ? key_class - 8 : 0], k_dotted_seed, key_class);
}

// The key of the key_class bytes from a position, from words_from there.
inline std::uint64_t dotless_key(Words from, std::size_t key_class) {
  return key_sum(from.near & k_low_bytes[std::min<std::size_t>(key_class, 8)],
                 from.far & k_low_bytes[key_class > 8 ? key_class - 8 : 0], k_dotless_seed, key_class);
}

// An entry's own class: the bytes its key holds.
inline std::size_t key_class_of(std::size_t key_bytes) { return std::min(key_bytes, k_key_bytes); }

}  // namespace ostrand::text_key
