// The engine's index against the plain literal scan: the same answer for
// every list and text, however the list was filled, copied or grown, and
// whether its texts are its own or a shared file buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "filter/domain_database.h"
#include "filter/filter_set.h"
#include "filter/text_list.h"
#include "tests/support/temp_folder.h"

namespace ostrand {
namespace {

using ostrand::test_support::TempFolder;

// Texts over a few characters, dots weighted in, so that entries occur in
// texts often, share prefixes and suffixes, and their dots fall at every
// distance from their ends (the index keys on up to 16 bytes before the
// last dot; lengths around 8 and 16 matter most).
class RandomText {
 public:
  explicit RandomText(unsigned seed) : engine_(seed) {}
  std::string text(std::size_t max_length, std::string_view alphabet = "ab.ab.c") {
    std::string out(pick(0, max_length), ' ');
    for (char& c : out) c = alphabet[pick(0, alphabet.size() - 1)];
    return out;
  }
  std::string entry() {
    switch (pick(0, 5)) {
      case 0:
        return text(4);
      case 1:
        return text(24);
      case 2:
        return text(pick(6, 18), "ab") + "." + text(3, "abc");
      case 3:
        return std::string(1, "ab.\0\xff"[pick(0, 4)]);  // single bytes, NUL and 8-bit included
      case 4:
        return text(300, "ab.");  // longer than a list line
      default:
        return text(12, std::string_view("a.\xe9\0", 4));
    }
  }
  std::size_t pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(engine_);
  }

 private:
  std::mt19937 engine_;
};

void expect_same_answers(const TextList& list, RandomText& random, const std::string& context) {
  for (int i = 0; i < 400; ++i) {
    const std::string text = random.pick(0, 9) ? random.text(random.pick(0, 1) ? 20 : 70) : random.entry();
    ASSERT_EQ(list.any_occurs_in(text), list.any_occurs_in_literal(text))
        << context << " text '" << text << "'";
    ASSERT_EQ(list.any_occurs_in(text, LeadingDot::ends_text),
              list.any_occurs_in_literal(text, LeadingDot::ends_text))
        << context << " text '" << text << "', a leading dot ending the text";
  }
}

TEST(TextListIndex, MatchesLiteralScanHoweverFilled) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    RandomText random(seed);
    std::vector<std::string> entries(random.pick(0, 40));
    for (std::string& e : entries) e = random.entry();
    // Mostly without the empty entry, which makes every answer true.
    if (random.pick(0, 3)) std::erase(entries, std::string());
    const std::vector<std::string_view> views(entries.begin(), entries.end());
    const std::string context = "seed " + std::to_string(seed);

    TextList copied;
    copied.assign(views);
    expect_same_answers(copied, random, context + " copied");

    TextList added;
    for (const std::string& e : entries) {
      added.add(e);
      if (random.pick(0, 4) == 0) expect_same_answers(added, random, context + " while adding");
    }
    expect_same_answers(added, random, context + " added");

    // One buffer holding the texts apart, as a file holds its lines.
    auto buffer = std::make_shared<std::string>();
    std::vector<std::size_t> starts;
    for (const std::string& e : entries) {
      starts.push_back(buffer->size());
      *buffer += e + "\r\n";
    }
    std::vector<std::string_view> in_buffer;
    for (std::size_t i = 0; i < entries.size(); ++i)
      in_buffer.emplace_back(buffer->data() + starts[i], entries[i].size());
    TextList shared;
    ASSERT_TRUE(shared.assign(in_buffer, buffer));
    expect_same_answers(shared, random, context + " shared");
    shared.add("b.a");  // its own entry makes it copy the shared ones
    expect_same_answers(shared, random, context + " shared, then added to");

    TextList copy = added;
    copy.add(random.entry());
    expect_same_answers(copy, random, context + " copy grown");
    expect_same_answers(added, random, context + " original after copying");
  }
}

TEST(TextListIndex, EntriesAreKeptExactly) {
  const std::string long_entry = std::string(400, 'x') + ".pl";
  const std::vector<std::string_view> texts = {"a.pl", "", long_entry, std::string_view("nul\0byte", 8),
                                               "\xff.x"};
  TextList list;
  list.assign(texts);
  ASSERT_EQ(list.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(list[i], texts[i]) << i;
}

TEST(TextListIndex, CopyOfABucketOutlivesTheDatabase) {
  TempFolder dir;
  dir.write("com.list", "h\r\n.com\r\nh\r\n#e\r\n2\r\nexample.com\r\nsample.com\r\n");
  domain bucket;
  {
    const bad_list list = load_bad_list(dir.path());
    bucket = list.bucket(154);
  }
  ASSERT_EQ(bucket.size(), 2u);
  EXPECT_EQ(bucket[1], "sample.com");
  EXPECT_TRUE(bucket.any_occurs_in("www.example.com"));
  EXPECT_FALSE(bucket.any_occurs_in("www.exemple.com"));
}

TEST(TextListIndex, MovedFromListIsEmpty) {
  TextList list;
  list.add("");
  TextList other = std::move(list);
  EXPECT_TRUE(other.any_occurs_in("anything"));
  EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list must be usable
  EXPECT_FALSE(list.any_occurs_in("anything"));
}

// The monitor's workers judge against one filter set at once, so the first
// lookups of a list, the ones that build its index, may come together.
TEST(TextListIndex, FirstLookupsOnSeveralThreadsAtOnceAgreeWithTheLiteralScan) {
  constexpr int k_threads = 4;
  RandomText random(7);
  for (int round = 0; round < 10; ++round) {
    TextList list;
    for (int i = 0; i < 20000; ++i) list.add(random.entry());
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) texts.push_back(random.text(70));
    std::vector<bool> expected;
    for (const std::string& text : texts) expected.push_back(list.any_occurs_in_literal(text));

    std::atomic<int> waiting{k_threads};
    std::atomic<int> disagreements{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < k_threads; ++t) {
      threads.emplace_back([&] {
        for (--waiting; waiting > 0;) std::this_thread::yield();
        for (std::size_t i = 0; i < texts.size(); ++i) {
          if (list.any_occurs_in(texts[i]) != expected[i]) ++disagreements;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(disagreements, 0) << "round " << round;
  }
}

// Random list files, read from disk (the buckets share the file buffer) and
// from memory (copied), judged against the literal scan.
TEST(DomainDatabaseIndex, MatchesLiteralScanOnRandomFiles) {
  static const char* const k_tops[] = {"com", "net", "pl", "org", "se", "museum", "b0", "x", ""};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    RandomText random(seed);
    auto name = [&] {
      return random.text(10, "ab-e9") + (random.pick(0, 2) ? "." : "") + random.text(6, "ab.e") + "." +
             k_tops[random.pick(0, std::size(k_tops) - 1)];
    };
    auto sections = [&](std::initializer_list<const char*> keys) {
      std::string out;
      for (const char* key : keys) {
        const std::size_t count = random.pick(0, 60);
        out += std::string("#") + key + "\r\n" + std::to_string(count) + "\r\n";
        for (std::size_t i = 0; i < count; ++i)
          out += (random.pick(0, 30) ? name() : random.entry()) + "\r\n";
      }
      return out;
    };
    TempFolder dir;
    const std::string general = "h\r\n" + sections({"pl", "se", "museum", "x", "", "com"});
    dir.write("general.list", general);
    dir.write("com.list", "h\r\n.com\r\nh\r\n" + sections({"a", "b", "e", "9", "-"}));
    dir.write("net.list", "h\r\n.net\r\nh\r\n" + sections({"e", "b"}));
    dir.write("org.list", "h\r\n" + sections({"org"}));
    const bad_list from_files = load_bad_list(dir.path());
    bad_list from_memory;
    LineReader lines(general);
    load_domain_lines(from_memory, lines, 2, ListMode::by_top_level_domain);
    for (int i = 0; i < 3000; ++i) {
      const std::string host = random.pick(0, 3) ? name() : "www." + name();
      const bool expected = contains_domain_literal(from_files, host);
      ASSERT_EQ(contains_domain(from_files, host), expected) << "seed " << seed << " host " << host;
      ASSERT_EQ(contains_domain(from_memory, host), contains_domain_literal(from_memory, host))
          << "seed " << seed << " host " << host;
    }
  }
}

TEST(FilterSetIndex, HostVerdictMatchesLiteralScan) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RandomText random(seed);
    TempFolder dir;
    auto word_list = [&](std::size_t most) {
      const std::size_t count = random.pick(0, most);
      std::string out = std::to_string(count) + "\r\n";
      // Empty entries (which decide every verdict) only now and then.
      for (std::size_t i = 0; i < count; ++i) {
        const std::string word = random.text(5, "abe.");
        out += (word.empty() && random.pick(0, 9) ? "ab" : word) + "\r\n";
      }
      return out;
    };
    dir.write("bad_keywords", word_list(6));
    dir.write("good_keywords", word_list(3));
    dir.write("good_user_sites", word_list(3));
    dir.write("bad_user_sites", word_list(6));
    std::string com = "h\r\n.com\r\nh\r\n";
    for (const char* key : {"a", "b", "e"}) {
      com += std::string("#") + key + "\r\n20\r\n";
      for (int i = 0; i < 20; ++i) com += random.text(8, "abe.") + key + ".com\r\n";
    }
    dir.write("com.list", com);
    const auto set = load_filter_set(dir.path());
    for (int i = 0; i < 3000; ++i) {
      const std::string host = random.text(14, "abe.") + ".com";
      ASSERT_EQ(host_is_forbidden(*set, host), host_is_forbidden_literal(*set, host))
          << "seed " << seed << " host " << host;
    }
  }
}

}  // namespace
}  // namespace ostrand
