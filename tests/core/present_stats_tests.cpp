// Present statistics: the median and 99th percentile, and the `--stats` line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <random>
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
    PrintedHistogram histogram(2);
    for (float value : row.values) histogram.add(value);
    EXPECT_EQ(histogram.median(), row.median) << row.values.size() << " values";
    EXPECT_EQ(histogram.percentile_99(), row.p99) << row.values.size() << " values";
  }
}

// The value at `rank` of every value kept, printed: what the summary must agree with.
std::string printed_at_rank(std::vector<float> values, std::size_t rank, int decimals) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(values[rank]));
  return text;
}

std::string printed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

TEST(PresentStatsTest, TheSummaryPrintsAsEveryValueKeptWouldInBoundedRoom) {
  // Jittered frame intervals with rare stalls, values on and beside the halves the printing rounds.
  std::mt19937 random(26);
  std::normal_distribution<float> jitter(16.667F, 0.8F);
  std::uniform_real_distribution<float> stall(30, 400);
  for (const int decimals : {2, 3}) {
    std::vector<float> values;
    PrintedHistogram histogram(decimals);
    for (int i = 0; i < 200000; ++i) {
      float value = i % 97 == 0 ? stall(random) : jitter(random);
      if (i % 13 == 0) value = static_cast<float>(15.625 + (i % 7) * 0.0005);  // exact halves and near them
      values.push_back(value);
      histogram.add(value);
    }
    const std::size_t n = values.size();
    EXPECT_EQ(printed(histogram.median(), decimals), printed_at_rank(values, n / 2, decimals));
    EXPECT_EQ(printed(histogram.percentile_99(), decimals), printed_at_rank(values, (n - 1) * 99 / 100, decimals));
    EXPECT_EQ(histogram.count(), n);
  }
  // A long steady run keeps no more than its spread: an hour at 60 Hz of intervals within 2 ms.
  PresentStats stats(true);
  for (int i = 0; i < 216000; ++i) {
    const double start_s = i / 60.0 + (i % 200) * 1e-5;
    stats.presented(start_s, start_s + 0.002 + (i % 50) * 1e-6, true);
  }
  EXPECT_LE(stats.bins(), 201u + 51u);
  EXPECT_NE(stats.report().find("(215999 intervals)"), std::string::npos) << stats.report();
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
