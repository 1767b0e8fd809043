// The cockpit on the replay host: entry, renewal, keys and their limits, a full table of moving
// stars; and the leave key of all three moving displays.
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
using testing::presses;
using testing::readouts;
using testing::run_scenario;
using testing::Scenario;

ReplayOptions polls(long long max_polls) {
  ReplayOptions o;
  o.max_polls = max_polls;
  return o;
}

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
  values.insert(values.end(), 71 * 4, 0.0f);
  return values;
}
constexpr int entry_draws_at_zero = 2 * 4 + 4 * 4 + 6 * 4 + 8 * 6 + 10 * 6 + 71 * 4;

// segments[k - 1] holds what follows poll k - 1 (entry for k = 1) up to poll k.
std::vector<std::vector<std::string>> segments(const Scenario& s) {
  std::vector<std::vector<std::string>> out(1);
  for (const std::string& line : s.lines) {
    out.back().push_back(line);
    if (line.rfind("poll_key", 0) == 0) out.emplace_back();
  }
  out.pop_back();
  return out;
}

TEST(Cockpit, EntryCreatesEveryStarAndDrawsNothingThenShows26) {
  // Star 0: radius round(1 + 50) = 51, angle pi/2, colour 10, growth 0.1, so it moves to radius 56.
  ReplayOptions o = polls(1);
  o.random = entry_values({{0, {0.5f, 0.25f, 0.6f, 0.5f}}});
  o.random->insert(o.random->end(), 1000, 0.0f);
  const Scenario s = run_scenario("cockpit", "", o);
  ASSERT_EQ(s.lines.front(), "clear_screen");
  for (int i = 1; i <= entry_draws_at_zero; ++i) ASSERT_EQ(s.lines[i].rfind("random_unit", 0), 0u) << "line " << i;

  const std::vector<std::string> frame(s.lines.begin() + 1 + entry_draws_at_zero, s.lines.end());
  const std::vector<Pixel> drawn = pixels(segments(s).at(0));
  ASSERT_EQ(drawn.size(), 2u * 26);
  auto pair_of = [&](int star) { return frame.at(2 * star) + " / " + frame.at(2 * star + 1); };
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
  ReplayOptions o = polls(1);
  o.random = entry_values({{6, {0.97f, 0.0f, 0.0f, 0.0f}}});
  o.random->insert(o.random->begin() + 4 * 7, {0.99f, 0.0f});
  // Renewal draws radius, angle, colour, growth: radius 51 at pi/2, colour 10.
  o.random->insert(o.random->end(), {0.5f, 0.25f, 0.6f, 0.0f});
  o.random->insert(o.random->end(), 1000, 0.0f);
  const Scenario s = run_scenario("cockpit", "", o);
  const std::vector<std::string> frame(s.lines.begin() + 1 + entry_draws_at_zero + 2, s.lines.end());
  for (int i = 0; i < 4; ++i) ASSERT_EQ(frame.at(i).rfind("random_unit", 0), 0u);
  EXPECT_EQ(frame.at(4 + 12), "set_pixel 618 240 0");
  EXPECT_EQ(frame.at(4 + 13), "set_pixel 320 291 10");
  EXPECT_EQ(frame.at(4 + 14), "set_pixel 331 240 0");
  EXPECT_EQ(frame.at(4 + 15), "set_pixel 332 240 1");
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
    const std::string prefix = "print_number_field ";
    for (const std::string& line : s.lines) {
      if (line.rfind(prefix, 0) == 0) got.push_back(std::stof(line.substr(prefix.size())));
    }
    EXPECT_EQ(got, expected) << (up ? "up" : "down");
  }
}

TEST(Cockpit, LeftErasesFromTheNewCountToTheOldAlsoWhileTracing) {
  const Scenario s = run_scenario("cockpit", "1:.,2:left", polls(2));
  const std::vector<Pixel> drawn = pixels(segments(s).at(1));
  ASSERT_EQ(drawn.size(), 26u);  // tracing: nothing erased
  const int after_poll = s.find("poll_key -> \"\\u0000K\"");
  ASSERT_GE(after_poll, 0);
  for (int j = 23; j <= 25; ++j) {
    EXPECT_EQ(s.lines.at(after_poll + 1 + j - 23),
              "set_pixel " + std::to_string(drawn.at(j).x) + " " + std::to_string(drawn.at(j).y) + " 0");
  }
  EXPECT_EQ(s.lines.at(after_poll + 5), "print_number_field 23");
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

TEST(MovingDisplays, AnyOtherKeyLeavesAndALoneShiftDoesNot) {
  const std::string keys[] = {"esc", "enter", "x", "tab", "backspace", "comma", "f1", "del", "7"};
  for (const std::string display : {"rotatie", "zijraam", "cockpit"}) {
    for (const std::string& key : keys) {
      const Scenario s = run_scenario(display, "3:" + key, polls(10));
      ASSERT_GE(s.lines.size(), 2u);
      EXPECT_EQ(s.result.end, "returned") << display << " " << key;
      EXPECT_EQ(s.lines.back(), "end returned") << display << " " << key;
      EXPECT_EQ(s.lines[s.lines.size() - 2].rfind("poll_key -> \"", 0), 0u) << display << " " << key;
      EXPECT_EQ(s.count_prefix("poll_key"), 3) << display << " " << key;
    }
    EXPECT_EQ(run_scenario(display, "3:shift", polls(10)).result.end, "max-polls") << display;
  }
}

}  // namespace
}  // namespace novalik
