// Present statistics: the median and 99th percentile, and the `--stats` line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/present_stats.hpp"

namespace novalik {
namespace {

TEST(PresentStatsTest, MedianAndPercentileTakeTheValueAtTheirRank) {
  struct Row {
    std::vector<float> values;
    double median;
    double p99;
  };
  std::vector<float> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(static_cast<float>(i));
  std::vector<float> two_hundred = hundred;
  two_hundred.insert(two_hundred.end(), hundred.begin(), hundred.end());
  two_hundred.push_back(1000);
  two_hundred.push_back(2000);
  const Row rows[] = {
      {{}, 0, 0},
      {{7}, 7, 7},
      {{3, 1, 2}, 2, 2},
      {{4, 1, 3, 2}, 3, 3},    // an even count takes the upper middle
      {hundred, 51, 99},       // rank 98 of 0..99
      {two_hundred, 51, 100},  // the top 1 % (1000 and 2000) lies above it
  };
  for (const Row& row : rows) {
    EXPECT_EQ(median_of(row.values), row.median) << row.values.size() << " values";
    EXPECT_EQ(percentile_99(row.values), row.p99) << row.values.size() << " values";
  }
}

TEST(PresentStatsTest, TheReportCountsIntervalsOnlyWithinARunningDisplay) {
  PresentStats stats(true);
  stats.presented(0.5, 0.6, false);  // before any display: a frame, not an interval
  // One display: presents every 1/64 s costing 1/512 s, four steps a present.
  for (int i = 0; i < 5; ++i) {
    for (int s = 0; s < 4; ++s) stats.step();
    stats.presented(1 + i / 64.0, 1 + i / 64.0 + 1 / 512.0, true);
  }
  // A key wait ends the display; the next one's first present starts no interval from the old.
  stats.display_ended();
  for (int i = 0; i < 3; ++i) stats.presented(5 + i / 32.0, 5 + i / 32.0 + 1 / 256.0, true);
  // Intervals: four of 15.625 ms and two of 31.25 ms; costs: five of 1.953 ms and three of
  // 3.906 ms; 20 steps in 125 ms.
  EXPECT_EQ(stats.report(),
            "novalik: 9 frames presented; while a display ran: interval median 15.62 ms, 99th percentile 31.25 ms "
            "(6 intervals), 160 steps a second; present median 1.953 ms, 99th percentile 3.906 ms");
}

TEST(PresentStatsTest, WithoutStatsTheReportIsEmptyAndNothingIsKept) {
  PresentStats stats(false);
  stats.step();
  stats.presented(1, 1.5, true);
  EXPECT_EQ(stats.report(), "");

  PresentStats none(true);
  EXPECT_EQ(none.report(),
            "novalik: 0 frames presented; while a display ran: interval median 0.00 ms, 99th percentile 0.00 ms "
            "(0 intervals), 0 steps a second; present median 0.000 ms, 99th percentile 0.000 ms");
}

}  // namespace
}  // namespace novalik
