#include "filter/text_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

namespace ostrand {

// Key bytes are packed into 64-bit words by memcpy; the packing below
// assumes the byte order of x86-64, the only target.
static_assert(std::endian::native == std::endian::little, "the index packs text bytes little-endian");

namespace {

constexpr std::uint32_t k_empty_slot = 0xFFFFFFFF;
constexpr std::size_t k_max_offset = std::numeric_limits<std::uint32_t>::max();
// A key holds at most this many bytes of an entry. Entries whose keys
// would be longer share the class k_key_bytes and are told apart when
// verified; 16 bytes keep such groups small on real lists.
constexpr std::size_t k_key_bytes = 16;

// k_high_bytes[n]: the n high bytes of a word; k_low_bytes[n]: the n low ones.
constexpr std::uint64_t k_high_bytes[9] = {0,
                                           0xFF00000000000000ULL,
                                           0xFFFF000000000000ULL,
                                           0xFFFFFF0000000000ULL,
                                           0xFFFFFFFF00000000ULL,
                                           0xFFFFFFFFFF000000ULL,
                                           0xFFFFFFFFFFFF0000ULL,
                                           0xFFFFFFFFFFFFFF00ULL,
                                           0xFFFFFFFFFFFFFFFFULL};
constexpr std::uint64_t k_low_bytes[9] = {0,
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
// text has; the filter's bit comes from the sum, and only keys that pass
// the filter are mixed further for the table.
constexpr std::uint64_t k_near_word = 0x9E6C63D0676A9A99ULL;
constexpr std::uint64_t k_far_word = 0xE1B3D9C9DE9A8F3BULL;
constexpr std::uint64_t k_class_factor = 0xB492B66FBE98F273ULL;
constexpr std::uint64_t k_dotted_seed = 0x2545F4914F6CDD1DULL;
constexpr std::uint64_t k_dotless_seed = 0x5851F42D4C957F2DULL;

std::uint64_t key_sum(std::uint64_t near_word, std::uint64_t far_word, std::uint64_t seed, std::size_t key_class) {
  return near_word * k_near_word + far_word * k_far_word + (seed + key_class * k_class_factor);
}

// The table's hash of a key sum: its high half picks the slot, its low
// half gives the tag.
std::uint64_t table_hash(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDULL;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ULL;
  return x ^ (x >> 33);
}

std::uint64_t load_word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The bytes text[at, min(at + 8, size)) in the low bytes of a word, the
// rest zero; at < size. One 8-byte load whenever the text is long enough.
std::uint64_t load_from(const char* text, std::size_t size, std::size_t at) {
  if (at + 8 <= size) return load_word(text + at);
  if (size >= 8) return load_word(text + size - 8) >> (8 * (at + 8 - size));
  std::uint64_t w = 0;
  std::memcpy(&w, text + at, size - at);
  return w;
}

// The bytes text[max(end, 8) - 8, end) in the high bytes of a word, the
// bytes before the text's start zero; 0 < end <= size.
std::uint64_t load_before(const char* text, std::size_t size, std::size_t end) {
  if (end >= 8) return load_word(text + end - 8);
  if (size >= 8) return load_word(text) << (8 * (8 - end));
  std::uint64_t w = 0;
  std::memcpy(reinterpret_cast<char*>(&w) + 8 - end, text, end);
  return w;
}

// The position of the last dot of text, npos when it has none.
std::size_t last_dot(std::string_view text) {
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

// The key of an entry of 8 or more bytes whose last dot is among its last
// eight: nearly every domain entry. Computed without a branch on the
// entry's lengths, as building the index is mostly this function on a
// stream of entries whose lengths vary from one to the next.
struct DottedKey {
  std::uint64_t sum;
  std::size_t key_class;
};

inline bool fast_dotted_key(const char* entry, std::size_t size, DottedKey& key) {
  constexpr std::uint64_t k_low7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t w = load_word(entry + size - 8) ^ 0x2E2E2E2E2E2E2E2EULL;
  const std::uint64_t dots = ~(((w & k_low7) + k_low7) | w | k_low7);
  if (!dots) return false;
  const std::size_t before = size - 8 + (63 - static_cast<std::size_t>(std::countl_zero(dots))) / 8;
  const std::size_t at_least_8 = 0 - static_cast<std::size_t>(before >= 8);
  const std::size_t at_least_16 = 0 - static_cast<std::size_t>(before >= 16);
  const std::size_t over_8 = (before - 8) & (0 - static_cast<std::size_t>(before > 8));
  const std::size_t near_at = (before - 8) & at_least_8;
  const std::size_t near_shift = (8 * (8 - before)) & ~at_least_8 & 63;
  const std::size_t near_bytes = before - near_at;  // min(before, 8)
  const std::size_t far_at = (before - 16) & at_least_16;
  const std::size_t far_shift = (8 * (16 - before)) & ~at_least_16 & 63;
  const std::size_t far_bytes = over_8 - ((over_8 - 8) & (0 - static_cast<std::size_t>(over_8 >= 8)));
  const std::uint64_t near_word = (load_word(entry + near_at) << near_shift) & k_high_bytes[near_bytes];
  const std::uint64_t far_word = (load_word(entry + far_at) << far_shift) & k_high_bytes[far_bytes];
  key.key_class = before - ((before - 16) & at_least_16);  // min(before, 16)
  key.sum = key_sum(near_word, far_word, k_dotted_seed, key.key_class);
  return true;
}

// The filter's bit for a key sum.
constexpr std::size_t k_filter_bits_per_entry = 16;

std::size_t filter_bit(std::uint64_t sum, std::size_t filter_words) {
  return static_cast<std::size_t>(((sum >> 32) * (64 * filter_words)) >> 32);
}

std::size_t pair_bit(const char* text) {
  return static_cast<std::size_t>(static_cast<unsigned char>(text[0])) << 8 | static_cast<unsigned char>(text[1]);
}

// A dot-less entry of three or more bytes may occur at a text position only
// where the text's three bytes there have this bit set.
std::size_t triple_bit(const char* text) {
  const std::uint64_t triple = static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[1]) << 8 |
                               static_cast<std::uint64_t>(static_cast<unsigned char>(text[2])) << 16;
  return static_cast<std::size_t>((triple * 0x9E3779B97F4A7C15ULL) >> 48);
}

bool test_bit(const std::uint64_t* bits, std::size_t n) { return (bits[n >> 6] >> (n & 63)) & 1; }
void set_bit(std::uint64_t* bits, std::size_t n) { bits[n >> 6] |= std::uint64_t{1} << (n & 63); }

}  // namespace

struct TextList::Extras {
  // (entry id, length) of entries at least k_long_length long, by id.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> long_lengths;
  // Dot-less entries of one and of two bytes, found by these bits alone,
  // and the bits of the first three bytes of longer ones (65536 bits each,
  // once needed).
  std::array<std::uint64_t, 4> single_bytes{};
  std::vector<std::uint64_t> pairs;
  std::vector<std::uint64_t> triples;
};

// What the index records for one entry.
struct TextList::Key {
  enum Kind { none, empty, dotless_by_bits, dotted, dotless } kind = none;
  std::size_t key_class = 0;
  std::uint64_t sum = 0;
};

TextList::TextList() = default;
TextList::~TextList() = default;

TextList::TextList(const TextList& other)
    : slots_(other.slots_),
      filter_(other.filter_),
      id_mask_(other.id_mask_),
      dotted_classes_(other.dotted_classes_),
      dotless_classes_(other.dotless_classes_),
      index_capacity_(other.index_capacity_),
      has_empty_(other.has_empty_),
      has_dotless_(other.has_dotless_),
      index_built_(other.index_built_),
      shared_base_(other.shared_base_),
      offsets_(other.offsets_),
      lengths_(other.lengths_),
      arena_(other.arena_),
      owner_(other.owner_),
      extras_(other.extras_ ? std::make_unique<Extras>(*other.extras_) : nullptr) {}

TextList& TextList::operator=(const TextList& other) {
  if (this != &other) *this = TextList(other);
  return *this;
}

TextList::TextList(TextList&& other) noexcept { *this = std::move(other); }

TextList& TextList::operator=(TextList&& other) noexcept {
  if (this == &other) return *this;
  arena_ = std::move(other.arena_);
  owner_ = std::move(other.owner_);
  shared_base_ = other.shared_base_;
  offsets_ = std::move(other.offsets_);
  lengths_ = std::move(other.lengths_);
  slots_ = std::move(other.slots_);
  filter_ = std::move(other.filter_);
  id_mask_ = other.id_mask_;
  index_capacity_ = other.index_capacity_;
  dotted_classes_ = other.dotted_classes_;
  dotless_classes_ = other.dotless_classes_;
  has_empty_ = other.has_empty_;
  has_dotless_ = other.has_dotless_;
  index_built_ = other.index_built_;
  extras_ = std::move(other.extras_);
  other.clear();
  return *this;
}

TextList::Extras& TextList::extras() const {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

std::size_t TextList::long_length(std::size_t i) const {
  const auto& table = extras_->long_lengths;
  const auto it = std::lower_bound(table.begin(), table.end(), static_cast<std::uint32_t>(i),
                                   [](const auto& entry, std::uint32_t id) { return entry.first < id; });
  return it->second;
}

void TextList::append_entry(std::uint32_t offset, std::size_t length) {
  if (length >= k_long_length)
    extras().long_lengths.emplace_back(static_cast<std::uint32_t>(offsets_.size()), static_cast<std::uint32_t>(length));
  offsets_.push_back(offset);
  lengths_.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(length, k_long_length)));
}

// A list that shares a buffer and then gets an entry of its own moves its
// texts into its own arena first, so that every entry has one base.
void TextList::copy_shared_into_arena() {
  std::vector<char> arena;
  std::size_t total = 0;
  for (std::size_t i = 0; i < size(); ++i) total += length(i);
  arena.reserve(total);
  for (std::size_t i = 0; i < size(); ++i) {
    const std::string_view text = (*this)[i];
    offsets_[i] = static_cast<std::uint32_t>(arena.size());
    arena.insert(arena.end(), text.begin(), text.end());
  }
  arena_ = std::move(arena);
  owner_.reset();
  shared_base_ = nullptr;
}

bool TextList::add(std::string_view text) {
  if (shared_base_) copy_shared_into_arena();
  if (arena_.size() + text.size() > k_max_offset) return false;
  const auto offset = static_cast<std::uint32_t>(arena_.size());
  arena_.insert(arena_.end(), text.begin(), text.end());
  append_entry(offset, text.size());
  // A built index takes the entry at once (growing as a vector does); an
  // index not built yet will see it when it is.
  if (!index_built_) return true;
  const auto id = static_cast<std::uint32_t>(size() - 1);
  if (size() > index_capacity_) {
    rebuild_index(std::max<std::size_t>(2 * std::size_t{index_capacity_}, 8));
  } else {
    const Key key = key_of((*this)[id]);
    if (key.kind == Key::dotted || key.kind == Key::dotless) {
      set_bit(filter_.data(), filter_bit(key.sum, filter_.size()));
      insert_slot(table_hash(key.sum), id);
    }
  }
  return true;
}

bool TextList::assign(std::span<const std::string_view> texts, std::shared_ptr<const void> owner) {
  clear();
  if (owner && !texts.empty() && share(texts)) {
    owner_ = std::move(owner);
    return true;
  }
  std::size_t total = 0, fitting = 0;
  for (; fitting < texts.size() && total + texts[fitting].size() <= k_max_offset; ++fitting)
    total += texts[fitting].size();
  arena_.reserve(total);
  offsets_.reserve(fitting);
  lengths_.reserve(fitting);
  for (std::size_t i = 0; i < fitting; ++i) {
    append_entry(static_cast<std::uint32_t>(arena_.size()), texts[i].size());
    arena_.insert(arena_.end(), texts[i].begin(), texts[i].end());
  }
  return fitting == texts.size();
}

// Takes texts as views from the first one's start, when every one lies
// after it within 32-bit offsets (as lines of one file buffer do); the
// list is left empty otherwise.
bool TextList::share(std::span<const std::string_view> texts) {
  const char* const base = texts.front().data();
  offsets_.resize(texts.size());
  lengths_.resize(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view text = texts[i];
    if (std::less<const char*>()(text.data(), base) ||
        static_cast<std::size_t>(text.data() - base) + text.size() > k_max_offset) {
      clear();
      return false;
    }
    offsets_[i] = static_cast<std::uint32_t>(text.data() - base);
    lengths_[i] = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), k_long_length));
    if (text.size() >= k_long_length)
      extras().long_lengths.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(text.size()));
  }
  shared_base_ = base;
  return true;
}

void TextList::clear() {
  std::vector<char>().swap(arena_);
  owner_.reset();
  shared_base_ = nullptr;
  std::vector<std::uint32_t>().swap(offsets_);
  std::vector<std::uint8_t>().swap(lengths_);
  std::vector<std::uint32_t>().swap(slots_);
  std::vector<std::uint64_t>().swap(filter_);
  id_mask_ = 0;
  index_capacity_ = 0;
  dotted_classes_ = 0;
  dotless_classes_ = 0;
  has_empty_ = false;
  has_dotless_ = false;
  index_built_ = false;
  extras_.reset();
}

std::size_t TextList::memory_bytes() const {
  std::size_t total = arena_.capacity() + offsets_.capacity() * sizeof(std::uint32_t) + lengths_.capacity() +
                      slots_.capacity() * sizeof(std::uint32_t) + filter_.capacity() * sizeof(std::uint64_t);
  if (extras_) {
    total += sizeof(Extras) + extras_->long_lengths.capacity() * sizeof(extras_->long_lengths[0]) +
             (extras_->pairs.capacity() + extras_->triples.capacity()) * sizeof(std::uint64_t);
  }
  return total;
}

// Works out an entry's key and notes what the lookups must try for it.
TextList::Key TextList::key_of(std::string_view entry) const {
  Key key;
  if (entry.empty()) {
    has_empty_ = true;
    key.kind = Key::empty;
    return key;
  }
  const std::size_t dot = last_dot(entry);
  if (dot != std::string_view::npos) {
    // The bytes before the dot: the near word holds the last eight of them
    // in its high bytes, the far word the eight before those.
    const std::size_t before = dot;
    std::uint64_t near_word, far_word;
    if (entry.size() >= 8) {
      // Branch-free: a list load mispredicts less than it computes.
      const std::size_t near_at = before >= 8 ? before - 8 : 0;
      const std::size_t near_shift = before >= 8 ? 0 : 8 * (8 - before);
      const std::size_t far_at = before >= 16 ? before - 16 : 0;
      const std::size_t far_shift = before >= 16 ? 0 : 8 * (16 - before);
      near_word = (load_word(entry.data() + near_at) << (near_shift & 63)) & k_high_bytes[std::min<std::size_t>(before, 8)];
      far_word = (load_word(entry.data() + far_at) << (far_shift & 63)) &
                 k_high_bytes[before > 8 ? std::min<std::size_t>(before - 8, 8) : 0];
    } else {
      near_word = before > 0 ? load_before(entry.data(), entry.size(), before) : 0;
      far_word = 0;
    }
    key.kind = Key::dotted;
    key.key_class = std::min(before, k_key_bytes);
    key.sum = key_sum(near_word, far_word, k_dotted_seed, key.key_class);
    dotted_classes_ |= std::uint32_t{1} << key.key_class;
    return key;
  }
  Extras& more = extras();
  has_dotless_ = true;
  if (entry.size() == 1) {
    set_bit(more.single_bytes.data(), static_cast<unsigned char>(entry[0]));
    key.kind = Key::dotless_by_bits;
    return key;
  }
  if (entry.size() == 2) {
    if (more.pairs.empty()) more.pairs.assign(65536 / 64, 0);
    set_bit(more.pairs.data(), pair_bit(entry.data()));
    key.kind = Key::dotless_by_bits;
    return key;
  }
  if (more.triples.empty()) more.triples.assign(65536 / 64, 0);
  set_bit(more.triples.data(), triple_bit(entry.data()));
  const std::size_t size = entry.size();
  key.kind = Key::dotless;
  key.key_class = std::min(size, k_key_bytes);
  const std::uint64_t first = load_from(entry.data(), size, 0) & k_low_bytes[std::min<std::size_t>(size, 8)];
  const std::uint64_t second = size > 8 ? load_from(entry.data(), size, 8) & k_low_bytes[std::min<std::size_t>(size - 8, 8)] : 0;
  key.sum = key_sum(first, second, k_dotless_seed, key.key_class);
  dotless_classes_ |= std::uint32_t{1} << key.key_class;
  return key;
}

// Sizes the table for capacity entries (half as many slots again: with the
// filter in front, the table is mostly probed for keys it holds) and
// indexes every entry again: all keys first, then all insertions, which
// keeps each loop free of the other's mispredictions.
void TextList::build_index() const {
  if (!index_built_) rebuild_index(size());
}

void TextList::rebuild_index(std::size_t capacity) const {
  index_built_ = true;
  index_capacity_ = static_cast<std::uint32_t>(capacity);
  id_mask_ = capacity == 0 ? 0 : static_cast<std::uint32_t>(std::bit_ceil(capacity + 1) - 1);
  std::vector<std::uint32_t>().swap(slots_);
  std::vector<std::uint64_t>().swap(filter_);
  dotted_classes_ = 0;
  dotless_classes_ = 0;
  has_empty_ = false;
  has_dotless_ = false;
  if (extras_) {
    extras_->single_bytes = {};
    extras_->pairs.clear();
    extras_->triples.clear();
  }
  if (capacity == 0) return;
  slots_.assign(capacity + capacity / 2 + 1, k_empty_slot);
  filter_.assign((k_filter_bits_per_entry * capacity + 63) / 64, 0);
  const auto hashes = std::make_unique_for_overwrite<std::uint64_t[]>(size());
  std::size_t keyed = 0;
  const char* const base = this->base();
  std::uint32_t dotted_classes = 0;
  for (std::size_t id = 0; id < size(); ++id) {
    const std::size_t length = lengths_[id];
    DottedKey fast;
    Key key;
    if (length >= 8 && length < k_long_length && fast_dotted_key(base + offsets_[id], length, fast)) {
      dotted_classes |= std::uint32_t{1} << fast.key_class;
      key.kind = Key::dotted;
      key.sum = fast.sum;
    } else {
      key = key_of((*this)[id]);
    }
    if (key.kind != Key::dotted && key.kind != Key::dotless) continue;
    set_bit(filter_.data(), filter_bit(key.sum, filter_.size()));
    // The id rides in the low bits, which the table takes from the tag.
    hashes[keyed++] = (table_hash(key.sum) & ~std::uint64_t{id_mask_}) | id;
  }
  dotted_classes_ |= dotted_classes;
  for (std::size_t i = 0; i < keyed; ++i)
    insert_slot(hashes[i], static_cast<std::uint32_t>(hashes[i] & id_mask_));
}

void TextList::insert_slot(std::uint64_t hash, std::uint32_t id) const {
  std::size_t pos = static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
  while (slots_[pos] != k_empty_slot)
    if (++pos == slots_.size()) pos = 0;
  slots_[pos] = (static_cast<std::uint32_t>(hash) & ~id_mask_) | id;
}

bool TextList::may_hold(std::uint64_t sum) const { return test_bit(filter_.data(), filter_bit(sum, filter_.size())); }

// Walks the slots from the hash's home slot to the first empty one and
// verifies each entry whose tag matches; stops at the first that occurs.
template <class Verify>
bool TextList::probe(std::uint64_t hash, Verify&& verify) const {
  std::size_t pos = static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
  const std::uint32_t tag = static_cast<std::uint32_t>(hash) & ~id_mask_;
  for (;;) {
    const std::uint32_t slot = slots_[pos];
    if (slot == k_empty_slot) return false;
    if ((slot & ~id_mask_) == tag && verify(slot & id_mask_)) return true;
    if (++pos == slots_.size()) pos = 0;
  }
}

bool TextList::any_occurs_in(std::string_view text) const {
  build_index();
  if (has_empty_) return true;
  if (dotted_classes_ && dotted_occurs_in(text)) return true;
  if (has_dotless_) return dotless_occurs_in(text);
  return false;
}

// An entry with a dot that occurs in the text puts its last dot on one of
// the text's dots, and the bytes before the two dots end alike.
bool TextList::dotted_occurs_in(std::string_view text) const {
  for (std::size_t dot = text.size(); dot-- > 0;)
    if (text[dot] == '.' && dotted_occurs_at_dot(text, dot)) return true;
  return false;
}

bool TextList::dotted_occurs_at_dot(std::string_view text, std::size_t dot) const {
  const char* const t = text.data();
  const std::size_t n = text.size();
  const std::uint64_t near_word = dot > 0 ? load_before(t, n, dot) : 0;
  const std::uint64_t far_word = dot > 8 ? load_before(t, n, dot - 8) : 0;
  // Every key the text has at this dot, hashed and asked of the filter
  // before any slot is read; the slots of those that pass are fetched
  // together.
  std::uint64_t hashes[k_key_bytes + 1];
  std::size_t classes[k_key_bytes + 1];
  std::size_t passed = 0;
  for (std::size_t key_class = std::min(dot, k_key_bytes) + 1; key_class-- > 0;) {
    if (!((dotted_classes_ >> key_class) & 1)) continue;
    const std::uint64_t sum = key_sum(near_word & k_high_bytes[std::min<std::size_t>(key_class, 8)],
                                      far_word & k_high_bytes[key_class > 8 ? key_class - 8 : 0], k_dotted_seed,
                                      key_class);
    hashes[passed] = sum;
    classes[passed] = key_class;
    passed += may_hold(sum);
  }
  for (std::size_t i = 0; i < passed; ++i) {
    hashes[i] = table_hash(hashes[i]);
    __builtin_prefetch(&slots_[static_cast<std::size_t>(((hashes[i] >> 32) * slots_.size()) >> 32)]);
  }
  for (std::size_t i = 0; i < passed; ++i) {
    const std::size_t key_class = classes[i];
    const bool found = probe(hashes[i], [&](std::uint32_t id) {
      const std::string_view entry = (*this)[id];
      // Below the class limit the class is the entry's own count of bytes
      // before its dot; at the limit the entry's dot says where it starts.
      const std::size_t before = key_class < k_key_bytes ? key_class : last_dot(entry);
      if (before > dot) return false;
      const std::size_t start = dot - before;
      return entry.size() <= n - start && std::memcmp(t + start, entry.data(), entry.size()) == 0;
    });
    if (found) return true;
  }
  return false;
}

bool TextList::dotless_occurs_in(std::string_view text) const {
  const Extras& more = *extras_;
  const char* const t = text.data();
  const std::size_t n = text.size();
  const bool has_pairs = !more.pairs.empty(), has_triples = !more.triples.empty();
  for (std::size_t i = 0; i < n; ++i) {
    if (test_bit(more.single_bytes.data(), static_cast<unsigned char>(t[i]))) return true;
    if (i + 1 >= n) break;
    if (has_pairs && test_bit(more.pairs.data(), pair_bit(t + i))) return true;
    if (!has_triples || i + 2 >= n || !test_bit(more.triples.data(), triple_bit(t + i))) continue;
    const std::uint64_t first = load_from(t, n, i);
    const std::uint64_t second = i + 8 < n ? load_from(t, n, i + 8) : 0;
    for (std::size_t key_class = 3; key_class <= std::min(n - i, k_key_bytes); ++key_class) {
      if (!((dotless_classes_ >> key_class) & 1)) continue;
      const std::uint64_t sum = key_sum(first & k_low_bytes[std::min<std::size_t>(key_class, 8)],
                                        second & k_low_bytes[key_class > 8 ? key_class - 8 : 0], k_dotless_seed,
                                        key_class);
      if (!may_hold(sum)) continue;
      const bool found = probe(table_hash(sum), [&](std::uint32_t id) {
        const std::string_view entry = (*this)[id];
        return entry.size() <= n - i && std::memcmp(t + i, entry.data(), entry.size()) == 0;
      });
      if (found) return true;
    }
  }
  return false;
}

bool TextList::any_occurs_in_literal(std::string_view text) const {
  for (std::size_t i = 0; i < size(); ++i)
    if (text.find((*this)[i]) != std::string_view::npos) return true;
  return false;
}

}  // namespace ostrand
