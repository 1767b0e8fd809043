// Trace formatting: quoted key texts and shortest single decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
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
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quote_text(text), quoted);
}

TEST(Trace, SinglesAreWrittenShortest) {
  EXPECT_EQ(shortest_single(26.0f), "26");
  EXPECT_EQ(shortest_single(0.1f), "0.1");
  EXPECT_EQ(shortest_single(static_cast<float>(36000.01)), "36000.01");
  EXPECT_EQ(shortest_single(1.10000002384185791015625f), "1.1");
  // A clock reading widened to double shows its exact value.
  EXPECT_EQ(shortest_double(double{static_cast<float>(36000.01)}), "36000.01171875");
}

// The browser build writes its decimals through printf; they must read as to_chars's do,
// so a trace from either build is the same text.
TEST(Trace, PrintfDecimalsMatchToChars) {
  std::vector<float> singles = {0.0f,
                                -0.0f,
                                26.0f,
                                0.1f,
                                1e-5f,
                                1e-4f,
                                1e5f,
                                1e6f,
                                123456.0f,
                                1234567.0f,
                                0.001f,
                                3.0e38f,
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(),
                                static_cast<float>(36000.01),
                                -2.5f};
  // Every power of two, where the gaps between singles change, and a spread of bit patterns.
  for (int e = -149; e <= 127; ++e) singles.push_back(std::ldexp(1.0f, e));
  for (std::uint32_t bits = 0x00000001u; bits < 0x7F800000u; bits += 0x000F4243u) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    singles.push_back(f);
  }
  int mismatches = 0;
  for (float f : singles) {
    if (shortest_single_printf(f) != shortest_single(f) && ++mismatches <= 10) {
      ADD_FAILURE() << shortest_single(f) << " written as " << shortest_single_printf(f);
    }
    const double d = double{f} * 1.0000001;
    if (shortest_double_printf(d) != shortest_double(d) && ++mismatches <= 10) {
      ADD_FAILURE() << shortest_double(d) << " written as " << shortest_double_printf(d);
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << singles.size() * 2;
}

}  // namespace
}  // namespace novalik
