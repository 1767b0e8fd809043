// Trace formatting: quoted key texts and shortest single decimals.
#include <gtest/gtest.h>

#include "platform/keys.hpp"
#include "platform/trace.hpp"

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

}  // namespace
}  // namespace novalik
