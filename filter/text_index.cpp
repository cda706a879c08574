#include "filter/text_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "filter/text_key.h"

namespace ostrand {

namespace {

using namespace text_key;

constexpr std::uint32_t k_empty_slot = 0xFFFFFFFF;

// The table's hash of a key sum: its high half picks the slot, its low
// half gives the tag.
std::uint64_t table_hash(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDULL;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ULL;
  return x ^ (x >> 33);
}

// The filter's bit for a key sum.
constexpr std::size_t k_filter_bits_per_entry = 16;

std::size_t filter_bit(std::uint64_t sum, std::size_t filter_words) {
  return static_cast<std::size_t>(((sum >> 32) * (64 * filter_words)) >> 32);
}

std::size_t pair_bit(const char* text) {
  return static_cast<std::size_t>(static_cast<unsigned char>(text[0])) << 8 |
         static_cast<unsigned char>(text[1]);
}

// A dot-less entry of three or more bytes may occur at a text position only
// where the text's three bytes there have this bit set.
std::size_t triple_bit(const char* text) {
  const std::uint64_t triple = static_cast<unsigned char>(text[0]) |
                               static_cast<unsigned char>(text[1]) << 8 |
                               static_cast<std::uint64_t>(static_cast<unsigned char>(text[2])) << 16;
  return static_cast<std::size_t>((triple * 0x9E3779B97F4A7C15ULL) >> 48);
}

bool test_bit(const std::uint64_t* bits, std::size_t n) { return (bits[n >> 6] >> (n & 63)) & 1; }
void set_bit(std::uint64_t* bits, std::size_t n) { bits[n >> 6] |= std::uint64_t{1} << (n & 63); }

}  // namespace

TextIndex::TextIndex(const TextIndex& other)
    : slots_(other.slots_),
      filter_(other.filter_),
      id_mask_(other.id_mask_),
      dotted_classes_(other.dotted_classes_),
      dotless_classes_(other.dotless_classes_),
      capacity_(other.capacity_),
      has_empty_(other.has_empty_),
      has_dotless_(other.has_dotless_),
      built_(other.built_),
      dotless_(other.dotless_ ? std::make_unique<DotlessBits>(*other.dotless_) : nullptr) {}

TextIndex& TextIndex::operator=(const TextIndex& other) {
  if (this != &other) *this = TextIndex(other);
  return *this;
}

TextIndex::TextIndex(TextIndex&& other) noexcept { *this = std::move(other); }

TextIndex& TextIndex::operator=(TextIndex&& other) noexcept {
  if (this == &other) return *this;
  slots_ = std::move(other.slots_);
  filter_ = std::move(other.filter_);
  id_mask_ = other.id_mask_;
  dotted_classes_ = other.dotted_classes_;
  dotless_classes_ = other.dotless_classes_;
  capacity_ = other.capacity_;
  has_empty_ = other.has_empty_;
  has_dotless_ = other.has_dotless_;
  built_ = other.built_;
  dotless_ = std::move(other.dotless_);
  other.clear();
  return *this;
}

void TextIndex::clear() {
  std::vector<std::uint32_t>().swap(slots_);
  std::vector<std::uint64_t>().swap(filter_);
  id_mask_ = 0;
  dotted_classes_ = 0;
  dotless_classes_ = 0;
  capacity_ = 0;
  has_empty_ = false;
  has_dotless_ = false;
  built_ = false;
  dotless_.reset();
}

std::size_t TextIndex::memory_bytes() const {
  std::size_t total = slots_.capacity() * sizeof(std::uint32_t) + filter_.capacity() * sizeof(std::uint64_t);
  if (dotless_)
    total += sizeof(DotlessBits) +
             (dotless_->pairs.capacity() + dotless_->triples.capacity()) * sizeof(std::uint64_t);
  return total;
}

// Works out an entry's key and notes what the lookups must try for it.
TextIndex::Key TextIndex::key_of(std::string_view entry) {
  if (entry.empty()) {
    has_empty_ = true;
    return {Key::empty};
  }
  const std::size_t dot = last_dot(entry);
  if (dot == std::string_view::npos) return dotless_key_of(entry);
  const std::size_t key_class = key_class_of(dot);
  dotted_classes_ |= std::uint32_t{1} << key_class;
  return {Key::dotted, dotted_key(words_before(entry.data(), entry.size(), dot), key_class)};
}

TextIndex::Key TextIndex::dotless_key_of(std::string_view entry) {
  if (!dotless_) dotless_ = std::make_unique<DotlessBits>();
  DotlessBits& bits = *dotless_;
  has_dotless_ = true;
  if (entry.size() == 1) {
    set_bit(bits.single_bytes.data(), static_cast<unsigned char>(entry[0]));
    return {Key::dotless_by_bits};
  }
  if (entry.size() == 2) {
    if (bits.pairs.empty()) bits.pairs.assign(65536 / 64, 0);
    set_bit(bits.pairs.data(), pair_bit(entry.data()));
    return {Key::dotless_by_bits};
  }
  if (bits.triples.empty()) bits.triples.assign(65536 / 64, 0);
  set_bit(bits.triples.data(), triple_bit(entry.data()));
  const std::size_t key_class = key_class_of(entry.size());
  dotless_classes_ |= std::uint32_t{1} << key_class;
  return {Key::dotless, dotless_key(words_from(entry.data(), entry.size(), 0), key_class)};
}

// Sizes the table for capacity entries (half as many slots again: with the
// filter in front, the table is mostly probed for keys it holds) and
// indexes every entry again: all keys first, then all insertions, which
// keeps each loop free of the other's mispredictions.
void TextIndex::rebuild(const TextStore& store, std::size_t capacity) {
  built_ = true;
  capacity_ = static_cast<std::uint32_t>(capacity);
  id_mask_ = capacity == 0 ? 0 : static_cast<std::uint32_t>(std::bit_ceil(capacity + 1) - 1);
  std::vector<std::uint32_t>().swap(slots_);
  std::vector<std::uint64_t>().swap(filter_);
  dotted_classes_ = 0;
  dotless_classes_ = 0;
  has_empty_ = false;
  has_dotless_ = false;
  dotless_.reset();
  if (capacity == 0) return;
  slots_.assign(capacity + capacity / 2 + 1, k_empty_slot);
  filter_.assign((k_filter_bits_per_entry * capacity + 63) / 64, 0);
  const auto hashes = std::make_unique_for_overwrite<std::uint64_t[]>(store.size());
  std::size_t keyed = 0;
  for (std::size_t id = 0; id < store.size(); ++id) {
    const Key key = key_of(store[id]);
    if (key.kind != Key::dotted && key.kind != Key::dotless) continue;
    set_bit(filter_.data(), filter_bit(key.sum, filter_.size()));
    // The id rides in the low bits, which the table takes from the tag.
    hashes[keyed++] = (table_hash(key.sum) & ~std::uint64_t{id_mask_}) | id;
  }
  for (std::size_t i = 0; i < keyed; ++i)
    insert_slot(hashes[i], static_cast<std::uint32_t>(hashes[i] & id_mask_));
}

void TextIndex::add_last(const TextStore& store) {
  if (store.size() > capacity_) {
    rebuild(store, std::max<std::size_t>(2 * std::size_t{capacity_}, 8));
    return;
  }
  const auto id = static_cast<std::uint32_t>(store.size() - 1);
  const Key key = key_of(store[id]);
  if (key.kind == Key::dotted || key.kind == Key::dotless) {
    set_bit(filter_.data(), filter_bit(key.sum, filter_.size()));
    insert_slot(table_hash(key.sum), id);
  }
}

void TextIndex::insert_slot(std::uint64_t hash, std::uint32_t id) {
  std::size_t pos = static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
  while (slots_[pos] != k_empty_slot)
    if (++pos == slots_.size()) pos = 0;
  slots_[pos] = (static_cast<std::uint32_t>(hash) & ~id_mask_) | id;
}

bool TextIndex::may_hold(std::uint64_t sum) const {
  return test_bit(filter_.data(), filter_bit(sum, filter_.size()));
}

// Walks the slots from the hash's home slot to the first empty one and
// verifies each entry whose tag matches; stops at the first that occurs.
template <class Verify>
bool TextIndex::probe(std::uint64_t hash, Verify&& verify) const {
  std::size_t pos = static_cast<std::size_t>(((hash >> 32) * slots_.size()) >> 32);
  const std::uint32_t tag = static_cast<std::uint32_t>(hash) & ~id_mask_;
  for (;;) {
    const std::uint32_t slot = slots_[pos];
    if (slot == k_empty_slot) return false;
    if ((slot & ~id_mask_) == tag && verify(slot & id_mask_)) return true;
    if (++pos == slots_.size()) pos = 0;
  }
}

bool TextIndex::any_occurs_in(const TextStore& store, std::string_view text, LeadingDot rule) const {
  if (has_empty_) return true;
  if (dotted_classes_ && dotted_occurs_in(store, text, rule)) return true;
  if (has_dotless_) return dotless_occurs_in(store, text);
  return false;
}

// An entry with a dot that occurs in the text puts its last dot on one of
// the text's dots, and the bytes before the two dots end alike.
bool TextIndex::dotted_occurs_in(const TextStore& store, std::string_view text, LeadingDot rule) const {
  for (std::size_t dot = text.size(); dot-- > 0;)
    if (text[dot] == '.' && dotted_occurs_at_dot(store, text, dot, rule)) return true;
  return false;
}

bool TextIndex::dotted_occurs_at_dot(const TextStore& store, std::string_view text, std::size_t dot,
                                     LeadingDot rule) const {
  const char* const t = text.data();
  const std::size_t n = text.size();
  const Words before = words_before(t, n, dot);
  // Every key the text has at this dot, hashed and asked of the filter
  // before any slot is read; the slots of those that pass are fetched
  // together.
  std::uint64_t hashes[k_key_bytes + 1];
  std::size_t classes[k_key_bytes + 1];
  std::size_t passed = 0;
  for (std::size_t key_class = std::min(dot, k_key_bytes) + 1; key_class-- > 0;) {
    if (!((dotted_classes_ >> key_class) & 1)) continue;
    const std::uint64_t sum = dotted_key(before, key_class);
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
      const std::string_view entry = store[id];
      // Below the class limit the class is the entry's own count of bytes
      // before its dot; at the limit the entry's dot says where it starts.
      const std::size_t entry_before = key_class < k_key_bytes ? key_class : last_dot(entry);
      if (entry_before > dot) return false;
      const std::size_t start = dot - entry_before;
      if (rule == LeadingDot::ends_text && entry[0] == '.' && entry.size() != n - start) return false;
      return entry.size() <= n - start && std::memcmp(t + start, entry.data(), entry.size()) == 0;
    });
    if (found) return true;
  }
  return false;
}

bool TextIndex::dotless_occurs_in(const TextStore& store, std::string_view text) const {
  const DotlessBits& bits = *dotless_;
  const char* const t = text.data();
  const std::size_t n = text.size();
  const bool has_pairs = !bits.pairs.empty(), has_triples = !bits.triples.empty();
  for (std::size_t i = 0; i < n; ++i) {
    if (test_bit(bits.single_bytes.data(), static_cast<unsigned char>(t[i]))) return true;
    if (i + 1 >= n) break;
    if (has_pairs && test_bit(bits.pairs.data(), pair_bit(t + i))) return true;
    if (!has_triples || i + 2 >= n || !test_bit(bits.triples.data(), triple_bit(t + i))) continue;
    const Words from = words_from(t, n, i);
    for (std::size_t key_class = 3; key_class <= std::min(n - i, k_key_bytes); ++key_class) {
      if (!((dotless_classes_ >> key_class) & 1)) continue;
      const std::uint64_t sum = dotless_key(from, key_class);
      if (!may_hold(sum)) continue;
      const bool found = probe(table_hash(sum), [&](std::uint32_t id) {
        const std::string_view entry = store[id];
        return entry.size() <= n - i && std::memcmp(t + i, entry.data(), entry.size()) == 0;
      });
      if (found) return true;
    }
  }
  return false;
}

}  // namespace ostrand
