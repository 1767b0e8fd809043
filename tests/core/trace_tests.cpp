// Trace formatting: quoted key texts and shortest single decimals.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "core/trace.hpp"

namespace novalik {
namespace {

TEST(Trace, TextsAreQuotedWithEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"   ", "\"   \""},
      {std::string(key_up), "\"\\u0000H\""},
      {std::string(key_enter), "\"\\u000d\""},
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {std::string(key_f12), "\"\\u0000\\u0086\""},
      {"~x", "\"~x\""},
      // A text's characters by code point, whatever their bytes; a byte that begins no UTF-8
      // character as its Latin-1 letter.
      {"f\xc3\xbcr \xe2\x82\xac", "\"f\\u00fcr \\u20ac\""},
      {"\xfc\xc3", "\"\\u00fc\\u00c3\""},
      {"\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quote_text(text), quoted);
}

TEST(Trace, LinesAreWrittenWholeWhateverTheirLength) {
  std::string text;
  for (int i = 0; i < 700; ++i) text += static_cast<char>(i % 256);  // escapes of every kind
  std::ostringstream out;
  TraceLine(out, "print_line").quoted(text).end();
  TraceLine(out, "draw_circle").number(std::numeric_limits<int>::min()).number(-1).single(2.5f).number(639).end();
  TraceLine(out, "seed_random").real(36000.01171875).end();
  TraceLine(out, "poll_key ->").quoted("").end();
  EXPECT_EQ(out.str(), "print_line " + quote_text(text) + "\ndraw_circle -2147483648 -1 2.5 639\n" +
                           "seed_random 36000.01171875\npoll_key -> \"\"\n");
}

TEST(Trace, SinglesAreWrittenShortest) {
  EXPECT_EQ(shortest_single(26.0f), "26");
  EXPECT_EQ(shortest_single(0.1f), "0.1");
  EXPECT_EQ(shortest_single(static_cast<float>(36000.01)), "36000.01");
  EXPECT_EQ(shortest_single(1.10000002384185791015625f), "1.1");
  // A clock reading widened to double shows its exact value.
  EXPECT_EQ(shortest_double(double{static_cast<float>(36000.01)}), "36000.01171875");
}

// The browser build writes its decimals without to_chars; they must be to_chars's bytes, so a
// trace from either build is the same text.
template <typename T, typename Bits>
void expect_portable_matches(const std::vector<T>& values, std::string (*portable)(T), std::string (*reference)(T)) {
  int mismatches = 0;
  for (T v : values) {
    const std::string want = reference(v);
    const std::string got = portable(v);
    if (got != want && ++mismatches <= 10) {
      Bits bits = 0;
      std::memcpy(&bits, &v, sizeof v);
      ADD_FAILURE() << want << " (bits " << std::hex << bits << std::dec << ") written as " << got;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << values.size();
}

template <typename T, typename Bits>
T from_bits(Bits bits) {
  T v{};
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Each value and its neighbours one and two steps either side.
template <typename T>
void push_with_neighbours(std::vector<T>& values, T v) {
  T below = v;
  T above = v;
  values.push_back(v);
  for (int i = 0; i < 2; ++i) {
    below = std::nextafter(below, -std::numeric_limits<T>::infinity());
    above = std::nextafter(above, std::numeric_limits<T>::infinity());
    values.push_back(below);
    values.push_back(above);
  }
}

// Where the form or the digits turn: zero and the ends of the range, every power of two (the
// gaps change) and of ten (a digit more or less), the whole numbers whose exact digits go past
// the shortest, fixed against scientific lengths, and random bit patterns of every kind.
template <typename T, typename Bits>
std::vector<T> awkward_values(int random_count) {
  using limits = std::numeric_limits<T>;
  std::vector<T> values = {T{0},
                           -T{0},
                           limits::infinity(),
                           -limits::infinity(),
                           limits::quiet_NaN(),
                           -limits::quiet_NaN(),
                           T{26},
                           static_cast<T>(0.1),
                           static_cast<T>(-2.5),
                           static_cast<T>(36000.01),
                           static_cast<T>(123456),
                           static_cast<T>(1234567)};
  push_with_neighbours(values, limits::max());
  push_with_neighbours(values, limits::min());
  push_with_neighbours(values, limits::denorm_min());
  for (int e = limits::min_exponent - limits::digits; e <= limits::max_exponent; ++e) {
    push_with_neighbours(values, std::ldexp(T{1}, e));
  }
  for (int e = limits::min_exponent10 - limits::digits10; e <= limits::max_exponent10; ++e) {
    push_with_neighbours(values, static_cast<T>(std::pow(10.0L, e)));
    push_with_neighbours(values, static_cast<T>(12345 * std::pow(10.0L, e)));
  }
  for (long long whole = 1; whole > 0 && whole < (1LL << 62); whole = whole * 3 + 1) {
    push_with_neighbours(values, static_cast<T>(whole));
  }
  std::mt19937_64 random(20270104);
  for (int i = 0; i < random_count; ++i) {
    const T v = from_bits<T>(static_cast<Bits>(random()));
    values.push_back(v);
    // Short decimals, the kind a clock or a setting gives.
    values.push_back(static_cast<T>(static_cast<double>(random() % 100000000) / 100.0));
  }
  return values;
}

std::string reference_single(float v) { return shortest_single(v); }
std::string reference_double(double v) { return shortest_double(v); }

TEST(Trace, PortableDecimalsAreToCharsBytes) {
#if !defined(__cpp_lib_to_chars)
  GTEST_SKIP() << "no floating-point to_chars to compare with";
#endif
  expect_portable_matches<float, std::uint32_t>(awkward_values<float, std::uint32_t>(500000), shortest_single_portable,
                                                reference_single);
  std::vector<double> doubles = awkward_values<double, std::uint64_t>(500000);
  // A seed is a single widened to double: its exact value, written whole.
  for (float f : awkward_values<float, std::uint32_t>(20000)) doubles.push_back(double{f});
  expect_portable_matches<double, std::uint64_t>(doubles, shortest_double_portable, reference_double);
}

}  // namespace
}  // namespace novalik
