// The clock the program reads: seconds since local midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/wall_clock.hpp"

namespace novalik {
namespace {

TEST(WallClockTest, SecondsSinceLocalMidnightTruncatedToHundredths) {
  struct Row {
    int hour;
    int minute;
    int second;
    int millis;
    float want;
  };
  // 13:45:07 is 13 * 3600 + 45 * 60 + 7 = 49507; .456 must give .45 and .999 must give .99, so
  // rounding up fails, and 5 ms past midnight is still 0.
  const Row rows[] = {
      {13, 45, 7, 456, static_cast<float>(49507.45)},
      {13, 45, 7, 999, static_cast<float>(49507.99)},
      {13, 45, 7, 0, 49507},
      {0, 0, 0, 5, 0},
      {23, 59, 59, 999, static_cast<float>(86399.99)},
  };
  for (const Row& row : rows) {
    std::tm local{};
    local.tm_year = 124;  // mid-January 2024, away from any daylight-saving change
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = row.hour;
    local.tm_min = row.minute;
    local.tm_sec = row.second;
    // Negative lets mktime work out whether summer time applies, so the hour stays local in the
    // machine's own zone.
    local.tm_isdst = -1;
    // std::tm holds whole seconds only, so the milliseconds are added afterwards.
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(row.millis);
    EXPECT_EQ(seconds_since_midnight(at), row.want) << row.hour << ":" << row.minute << ":" << row.second;
  }
}

}  // namespace
}  // namespace novalik
