// The cockpit on the replay host: entry, renewal, keys and their limits, a full table of moving stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scenario.hpp"

namespace novalik {
namespace {

using testing::Pixel;
using testing::pixels;
using testing::polls;
using testing::presses;
using testing::readout_values;
using testing::readouts;
using testing::run_scenario;
using testing::Scenario;
using testing::Script;
using testing::segments;

// Entry draws where every star but the `special` ones has u = 0: radius 11 (or 101, 201 in rings
// 1 and 2), angle 0, colour 1. Rings 3 and 4 then start off the star area and are moved in with two
// more draws. The 71 entries after the 30 ring stars are renewed with four draws each.
std::vector<float> entry_values(const std::map<int, std::array<float, 4>>& special) {
  std::vector<float> values;
  for (int i = 0; i < 30; ++i) {
    const auto it = special.find(i);
    if (it != special.end()) {
      values.insert(values.end(), it->second.begin(), it->second.end());
    } else {
      values.insert(values.end(), i >= 12 ? 6 : 4, 0.0f);
    }
  }
  values.insert(values.end(), std::size_t{71} * 4, 0.0f);
  return values;
}
constexpr int entry_draws_at_zero = 2 * 4 + 4 * 4 + 6 * 4 + 8 * 6 + 10 * 6 + 71 * 4;
constexpr std::size_t entry_lines = 1 + entry_draws_at_zero;  // clear_screen, then the entry draws

TEST(Cockpit, EntryCreatesEveryStarAndDrawsNothingThenShows26) {
  // Star 0: radius round(1 + 50) = 51, angle pi/2, colour 10, growth 0.1, so it moves to radius 56.
  Script o = polls(1);
  o.random = entry_values({{0, {0.5f, 0.25f, 0.6f, 0.5f}}});
  o.random->insert(o.random->end(), 1000, 0.0f);
  const Scenario s = run_scenario("cockpit", "", o);
  ASSERT_EQ(s.lines.front(), "clear_screen");
  for (int i = 1; i <= entry_draws_at_zero; ++i) ASSERT_EQ(s.lines[i].rfind("random_unit", 0), 0u) << "line " << i;

  const std::vector<std::string> frame(s.lines.begin() + entry_lines, s.lines.end());
  const std::vector<Pixel> drawn = pixels(segments(s).at(0));
  ASSERT_EQ(drawn.size(), 2u * 26);
  auto pair_of = [&](int star) {
    return frame.at(std::size_t{2} * star) + " / " + frame.at(std::size_t{2} * star + 1);
  };
  EXPECT_EQ(pair_of(0), "set_pixel 320 291 0 / set_pixel 320 296 10");
  EXPECT_EQ(pair_of(1), "set_pixel 331 240 0 / set_pixel 332 240 1");   // radius 1 made 11
  EXPECT_EQ(pair_of(2), "set_pixel 421 240 0 / set_pixel 426 240 1");   // ring 1: 101 x 1.05
  EXPECT_EQ(pair_of(6), "set_pixel 521 240 0 / set_pixel 531 240 1");   // ring 2: 201 x 1.05
  EXPECT_EQ(pair_of(12), "set_pixel 331 240 0 / set_pixel 332 240 1");  // ring 3, moved in
  EXPECT_EQ(pair_of(25), "set_pixel 331 240 0 / set_pixel 332 240 1");  // ring 4, moved in
  EXPECT_EQ(frame.at(52), "poll_key -> \"\"");
}

TEST(Cockpit, AStarLeavingTheAreaIsRenewedNearTheCentre) {
  // Star 6 starts at radius 298, x 618; growing to 313 takes it past x 619. Star 7 is created at
  // radius 300, x 620, already off the area, and is moved in with two more draws.
  Script o = polls(1);
  o.random = entry_values({{6, {0.97f, 0.0f, 0.0f, 0.0f}}});
  o.random->insert(o.random->begin() + std::ptrdiff_t{4} * 7, {0.99f, 0.0f});
  // Renewal draws radius, angle, colour, growth: radius 51 at pi/2, colour 10.
  o.random->insert(o.random->end(), {0.5f, 0.25f, 0.6f, 0.0f});
  o.random->insert(o.random->end(), 1000, 0.0f);
  const Scenario s = run_scenario("cockpit", "", o);
  // Star 7's two extra draws come in entry; every star moves before any is drawn, so star 6's
  // renewal draws open the frame, then each star is erased and drawn.
  const std::vector<std::string> frame(s.lines.begin() + entry_lines + 2, s.lines.end());
  constexpr std::size_t renewal_draws = 4;
  for (std::size_t i = 0; i < renewal_draws; ++i) ASSERT_EQ(frame.at(i).rfind("random_unit", 0), 0u);
  auto pair_of = [&](std::size_t star) {
    return frame.at(renewal_draws + 2 * star) + " / " + frame.at(renewal_draws + 2 * star + 1);
  };
  EXPECT_EQ(pair_of(6), "set_pixel 618 240 0 / set_pixel 320 291 10");
  EXPECT_EQ(pair_of(7), "set_pixel 331 240 0 / set_pixel 332 240 1");
  EXPECT_EQ(pixels(segments(s).at(0)).size(), 2u * 26);
}

TEST(Cockpit, ArrowKeysStepToTheirLimits) {
  struct Row {
    std::string name, keys;
    std::vector<int> shown;
  };
  const Row rows[] = {
      {"up to 200", presses("up", 33), {11, 12, 13, 15, 16, 18, 19, 21,  24,  26,  29,  31,  35,  38,  42,  46, 51,
                                        56, 61, 67, 74, 81, 90, 98, 108, 119, 131, 144, 159, 174, 192, 200, 200}},
      {"down to 5", presses("down", 7), {9, 8, 7, 7, 6, 5, 5}},
      {"right to 100", presses("right", 16), {28, 31, 34, 37, 41, 45, 50, 55, 61, 67, 74, 81, 89, 98, 100, 100}},
      {"left to 1", presses("left", 20), {23, 21, 19, 17, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1}},
  };
  for (const Row& row : rows) EXPECT_EQ(readouts(run_scenario("cockpit", row.keys, polls(40))), row.shown) << row.name;
}

TEST(Cockpit, ZoomSpeedIsKeptInSinglePrecisionWithSingleFactors) {
  // 1.1 and 0.9 as the nearest singles, each new speed stored as a single, shown times 100.
  for (const bool up : {true, false}) {
    const double factor = up ? double{1.1f} : double{0.9f};
    std::vector<float> expected;
    float zoom = 0.1f;
    for (int press = 0; press < 33; ++press) {
      zoom = static_cast<float>(zoom * factor);
      zoom = up ? std::min(zoom, 2.0f) : std::max(zoom, 0.05f);
      expected.push_back(static_cast<float>(double{zoom} * 100));
    }
    const Scenario s = run_scenario("cockpit", presses(up ? "up" : "down", 33), polls(40));
    std::vector<float> got;
    for (double value : readout_values(s)) got.push_back(static_cast<float>(value));
    EXPECT_EQ(got, expected) << (up ? "up" : "down");
  }
}

TEST(Cockpit, WithAHundredStarsShownEveryOneMovesOutward) {
  const Scenario s = run_scenario("cockpit", presses("right", 15), polls(60));
  const auto f = segments(s);
  auto distance = [](const Pixel& p) { return std::hypot(p.x - 320, p.y - 240); };
  int renewed = 0;
  for (int k = 17; k <= 60; ++k) {
    const std::vector<Pixel> drawn = pixels(f.at(k - 1));
    ASSERT_EQ(drawn.size(), 2u * 101) << "frame " << k;
    for (std::size_t i = 0; i < drawn.size(); i += 2) {
      const Pixel& from = drawn[i];
      const Pixel& to = drawn[i + 1];
      SCOPED_TRACE("frame " + std::to_string(k) + " star " + std::to_string(i / 2));
      ASSERT_EQ(from.colour, 0);
      ASSERT_GE(to.colour, 1);
      ASSERT_GT(distance(to), 9.0);
      // Out along its ray, or renewed within 101 pixels of the centre.
      if (distance(to) <= distance(from)) {
        ASSERT_LE(distance(to), 102.0);
        ++renewed;
      }
    }
  }
  EXPECT_GT(renewed, 0);
}

}  // namespace
}  // namespace novalik
