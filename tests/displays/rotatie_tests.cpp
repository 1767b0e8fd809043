// The turning disc on the replay host: entry, rings, twinkle, keys and their limits, readout, long runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric.hpp"
#include "scenario.hpp"
#include "shell/program.hpp"

namespace novalik {
namespace {

using testing::drawn_stars;
using testing::Pixel;
using testing::polls;
using testing::presses;
using testing::readout_values;
using testing::readouts;
using testing::run_scenario;
using testing::run_script;
using testing::run_scripted;
using testing::Scenario;
using testing::Script;
using testing::segments;

constexpr int entry_draws = 2 + 500 * 3;
constexpr std::size_t entry_lines = 1 + entry_draws;  // clear_screen, then the entry draws

// Two centre draws, then radius, angle and colour for each of the 500 ring stars.
std::vector<float> entry_values(float centre_x_u, float centre_y_u, float radius_u, float angle_u, float colour_u) {
  std::vector<float> values = {centre_x_u, centre_y_u};
  for (int i = 1; i <= 500; ++i) values.insert(values.end(), {radius_u, angle_u, colour_u});
  return values;
}

// Frame draws of 0.5: every star a pixel, none a cross.
std::vector<float> then_pixels(std::vector<float> values, std::size_t count) {
  values.insert(values.end(), count, 0.5f);
  return values;
}

bool has_line(const std::vector<std::string>& frame, const std::string& line) {
  for (const std::string& l : frame) {
    if (l == line) return true;
  }
  return false;
}

int count_erasing_lines(const std::vector<std::string>& frame) {
  int n = 0;
  for (const std::string& l : frame)
    n += l.rfind("draw_line", 0) == 0 && l.size() > 2 && l.substr(l.size() - 2) == " 0";
  return n;
}

TEST(Rotatie, EntryDrawsNothingThenTheFirstFrameShows81Stars) {
  // Radius, angle, colour in that order: radius 20, angle pi/2, colour 10, at the middle.
  const Scenario s = run_scripted("rotatie", then_pixels(entry_values(0.5f, 0.5f, 0.5f, 0.25f, 0.6f), 200), "", 1);
  ASSERT_EQ(s.lines.front(), "clear_screen");
  for (int i = 1; i <= entry_draws; ++i) ASSERT_EQ(s.lines[i].rfind("random_unit", 0), 0u) << "line " << i;

  const auto frame = segments(s, entry_lines).at(0);
  ASSERT_FALSE(frame.empty());
  const std::vector<Pixel> stars = drawn_stars(frame);
  ASSERT_EQ(stars.size(), 81u);
  EXPECT_EQ(count_erasing_lines(frame), 2 * 81);
  // The centre star: white, where it always is; it is erased first at its own place.
  EXPECT_EQ(frame[0], "draw_line 319 240 321 240 0");
  EXPECT_EQ(stars[0].x, 320);
  EXPECT_EQ(stars[0].y, 240);
  EXPECT_EQ(stars[0].colour, 15);
  // Star 1 is erased where entry put it, then drawn one degree on.
  EXPECT_TRUE(has_line(frame, "draw_line 319 260 321 260 0"));
  EXPECT_EQ(stars[1].x, 320);
  EXPECT_EQ(stars[1].y, 260);
  EXPECT_EQ(stars[1].colour, 10);
  EXPECT_EQ(frame[frame.size() - 2], testing::blank_readout);  // blanked before the poll
  EXPECT_EQ(frame.back(), "poll_key -> \"\"");
}

TEST(Rotatie, TwinklesAsACrossBelowOneTenth) {
  std::vector<float> values = entry_values(0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
  values.insert(values.end(), {0.0999f, 0.1f});
  const Scenario s = run_scripted("rotatie", then_pixels(values, 200), "", 1);
  // Each star: erased, its twinkle draw, then a cross below 1/10 and a pixel from 1/10 on.
  testing::expect_lines_at(
      s, entry_lines,
      {"draw_line 319 240 321 240 0", "draw_line 320 238 320 242 0", "random_unit -> 0.0999",
       "draw_line 319 240 321 240 15", "draw_line 320 238 320 242 15", "draw_line 339 240 341 240 0",
       "draw_line 340 238 340 242 0", "random_unit -> 0.1", "set_pixel 340 240 1"},
      "centre and star 1");
}

TEST(Rotatie, RingSizesAndWidthsForEveryCentre) {
  struct Row {
    float u_x, u_y;
    int centre_x, centre_y, ring_width;
  };
  const Row rows[] = {{0.0f, 0.0f, 0, 0, 80},
                      {0.5f, 0.5f, 320, 240, 40},
                      {0.9999f, 0.9999f, 640, 480, 80},
                      {0.25f, 0.75f, 160, 360, 60}};
  const int ring_sizes[] = {5, 11, 22, 33, 44, 55, 66, 77, 88, 99};
  for (const Row& row : rows) {
    SCOPED_TRACE("centre " + std::to_string(row.centre_x) + "," + std::to_string(row.centre_y));
    // Each star's colour names the ring the table says it is in; every radius is mid-ring.
    std::vector<float> values = {row.u_x, row.u_y};
    for (int k = 0; k < 10; ++k) {
      for (int j = 0; j < ring_sizes[k]; ++j) values.insert(values.end(), {0.5f, 0.0f, static_cast<float>(k / 15.0)});
    }
    const Scenario s = run_scripted("rotatie", then_pixels(values, 12000), presses("right", 20), 21);
    const std::vector<Pixel> stars = drawn_stars(segments(s, entry_lines).at(20));
    ASSERT_EQ(stars.size(), 501u);
    EXPECT_EQ(stars[0].x, row.centre_x);
    EXPECT_EQ(stars[0].y, row.centre_y);
    int per_ring[10] = {};
    for (std::size_t i = 1; i < stars.size(); ++i) {
      const int k = stars[i].colour - 1;
      ASSERT_TRUE(k >= 0 && k < 10) << "star " << i;
      ++per_ring[k];
      const double distance = std::hypot(stars[i].x - row.centre_x, stars[i].y - row.centre_y);
      EXPECT_NEAR(distance, (k + 0.5) * row.ring_width, 1.0) << "star " << i;
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(per_ring[k], ring_sizes[k]) << "ring " << k;
  }
}

TEST(Rotatie, ArrowKeysStepToTheirLimits) {
  struct Row {
    std::string name, keys;
    std::vector<int> shown;
  };
  const std::vector<int> right_from_80 = {88,  97,  107, 118, 130, 143, 157, 173, 190, 209, 230,
                                          253, 278, 306, 337, 371, 408, 449, 494, 500, 500};
  const std::vector<int> left_from_80 = {72, 65, 58, 52, 47, 42, 38, 34, 31, 28, 25, 22, 20, 18, 16,
                                         14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  1};
  std::vector<int> left_then_right(left_from_80.begin(), left_from_80.begin() + 16);
  left_then_right.insert(left_then_right.end(), {15, 17});  // 14 x 1.1 = 15.4, 15 x 1.1 = 16.5000004
  std::vector<int> left_to_4_then_right(left_from_80.begin(), left_from_80.begin() + 26);
  left_to_4_then_right.insert(left_to_4_then_right.end(), {5, 6, 7});  // at least one star a press
  const Row rows[] = {
      {"right to 500", presses("right", 21), right_from_80},
      {"left to 1", presses("left", 30), left_from_80},
      {"14 then right", presses("left", 16) + "," + presses("right", 2, 17), left_then_right},
      {"4 then right", presses("left", 26) + "," + presses("right", 3, 27), left_to_4_then_right},
      {"up to 20 degrees", presses("up", 33), {1, 1, 1, 1, 2, 2, 2,  2,  2,  3,  3,  3,  3,  4,  4,  5, 5,
                                               6, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 20}},
      {"down at 1 degree", presses("down", 2), {1, 1}},
  };
  for (const Row& row : rows) {
    const Scenario s = run_scenario("rotatie", row.keys, polls(60));
    EXPECT_EQ(readouts(s), row.shown) << row.name;
  }
}

TEST(Rotatie, StepReadoutIsTheSingleStepInDegrees) {
  const std::vector<double> up = readout_values(run_scenario("rotatie", presses("up", 33), polls(40)));
  // Each step a single, times the single nearest 1.1, shown in degrees through a single.
  const double pi = initial_program_values().pi;
  float step = static_cast<float>(pi / 180);
  for (int press = 0; press < 31; ++press) {
    step = static_cast<float>(double{step} * double{1.1f});
    EXPECT_EQ(static_cast<float>(up.at(press)), static_cast<float>(double{step} * 180 / pi)) << "press " << press + 1;
  }
  EXPECT_NEAR(up.at(4), 1.61051, 1e-5);
  EXPECT_NEAR(up.at(30), 19.194, 1e-3);
  EXPECT_NEAR(up.at(31), 20.0, 1e-5);
  EXPECT_NEAR(up.at(32), 20.0, 1e-5);
  const std::vector<double> down = readout_values(run_scenario("rotatie", presses("down", 1), polls(40)));
  EXPECT_NEAR(down.at(0), 1.0, 1e-6);
}

TEST(Rotatie, ReadoutWaitsASecondThenIsBlankedEveryFrame) {
  // Also when midnight falls in the wait: the difference counts on across it.
  for (double clock : {36000.0, 86399.5}) {
    SCOPED_TRACE(clock);
    const auto f = segments(run_scenario("rotatie", "1:right", polls(150, clock)), entry_lines);
    const std::string& blank = testing::blank_readout;
    EXPECT_TRUE(has_line(f.at(0), blank));
    EXPECT_TRUE(has_line(f.at(1), "print_number_field 88"));
    for (int k = 2; k <= 100; ++k) EXPECT_FALSE(has_line(f.at(k - 1), blank)) << "frame " << k;
    for (int k = 104; k <= 150; ++k) EXPECT_TRUE(has_line(f.at(k - 1), blank)) << "frame " << k;
  }
}

TEST(Rotatie, SpaceClearsWithoutEndingTheTrace) {
  const Scenario s = run_scenario("rotatie", "1:.,3:space,6:.", polls(8));
  const auto f = segments(s, entry_lines);
  EXPECT_EQ(count_erasing_lines(f.at(0)), 2 * 81);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(count_erasing_lines(f.at(k - 1)), 0) << "frame " << k;
  EXPECT_EQ(count_erasing_lines(f.at(6)), 2 * 81);
  EXPECT_EQ(f.at(3).front(), "clear_screen");  // handled right after the poll of frame 3
}

TEST(Rotatie, KeepsTurningPast40000Frames) {
  // Ring 0 stars at radius 20 and angle 0, colour 10; no twinkles, so every star is one pixel.
  constexpr long long polls = 40010;
  const std::vector<float> values =
      then_pixels(entry_values(0.5f, 0.5f, 0.5f, 0.0f, 0.6f), static_cast<std::size_t>((polls + 1) * 81));
  Script o;
  o.run = "rotatie";
  o.random = values;
  o.max_polls = polls;
  const ReplayResult r = run_script(o, nullptr);
  ASSERT_EQ(r.end, "max-polls");

  const float step = static_cast<float>(double{initial_program_values().pi} / 180);
  auto where = [&](long long frame) {
    const float angle = static_cast<float>(static_cast<double>(frame) * step);
    return std::pair{round_even(320 + 20 * double{cos_single(angle)}),
                     round_even(240 + 20 * double{sin_single(angle)})};
  };
  // The screen shows frame polls + 1, drawn after the last poll.
  // A 16-bit count would have stopped at 32767 or wrapped below zero.
  const auto now = where(polls + 1);
  const auto stuck = where(32767);
  const auto wrapped = where(polls + 1 - 65536);
  ASSERT_NE(now, stuck);
  ASSERT_NE(now, wrapped);
  const Framebuffer& fb = r.console->framebuffer();
  EXPECT_EQ(fb.at(now.first, now.second), 10);
  EXPECT_EQ(fb.at(stuck.first, stuck.second), 0);
  EXPECT_EQ(fb.at(wrapped.first, wrapped.second), 0);
}

}  // namespace
}  // namespace novalik
