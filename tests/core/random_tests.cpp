// The random source: reproducible from a seed, 24-bit values in [0, 1), evenly spread.
#include <gtest/gtest.h>

#include <cmath>

#include "core/random.hpp"

namespace novalik {
namespace {

TEST(Random, TheSameSeedRestartsTheSameSequence) {
  RandomSource a, b;
  // The ten draws move a away from its starting state, so the second seeding must restore all of
  // that state for a to match the fresh b.
  a.seed(36000.25);
  for (int i = 0; i < 10; ++i) a.next_unit();
  a.seed(36000.25);
  b.seed(36000.25);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next_unit(), b.next_unit());
  b.seed(36000.26);
  a.seed(36000.25);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.next_unit() == b.next_unit();
  EXPECT_LT(same, 3);
}

TEST(Random, ValuesAreMultiplesOfTwoToTheMinus24InUnitRangeAndUniform) {
  RandomSource r;
  r.seed(12.5);
  constexpr int draws = 200000;
  int buckets[10] = {};
  double sum = 0;
  for (int i = 0; i < draws; ++i) {
    const float u = r.next_unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    ASSERT_EQ(std::ldexp(double{u}, 24), std::floor(std::ldexp(double{u}, 24)));
    // The largest value, 1 - 2^-24, times 10 rounds to 10 - 2^-20 as a single, so the index tops
    // out at 9 and stays inside the array.
    ++buckets[static_cast<int>(u * 10)];
    sum += u;
  }
  for (int count : buckets) EXPECT_NEAR(count, draws / 10.0, draws / 100.0);  // within 10 %
  EXPECT_NEAR(sum / draws, 0.5, 0.005);
}

}  // namespace
}  // namespace novalik
