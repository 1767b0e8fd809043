// The display table: what every row must say.
#include <gtest/gtest.h>

#include "displays/display_table.hpp"

namespace novalik {
namespace {

TEST(DisplayTable, EachDisplaySaysWhatEveryKeyItReadsDoesAndGivesNoKeyTwoMeanings) {
  for (const Display& display : display_table) {
    for (const KeyUse& use : display.uses) EXPECT_FALSE(use.does.empty()) << display.name;
    for (std::size_t i = 0; i < display.keys.size(); ++i) {
      // Starting j at i + 1 compares each pair once and never a key with itself: three keys give
      // 0-1, 0-2 and 1-2. A display with fewer than two keys compares nothing.
      for (std::size_t j = i + 1; j < display.keys.size(); ++j)
        EXPECT_NE(display.keys[i], display.keys[j]) << display.name << " names a key twice";
    }
    EXPECT_FALSE(display.title.empty()) << display.name;
  }
}

}  // namespace
}  // namespace novalik
