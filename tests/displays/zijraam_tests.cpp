// The side window on the replay host: entry, re-entry, keys and their limits; the frame and
// readout blanking that it shares with the cockpit.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/framebuffer.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::blank_readout;
using testing::counting;
using testing::Pixel;
using testing::pixels;
using testing::polls;
using testing::presses;
using testing::readouts;
using testing::run_scenario;
using testing::Scenario;
using testing::Script;
using testing::segments;

constexpr int entry_draws = 501 * 4;
constexpr std::size_t entry_lines = 1 + entry_draws;  // clear_screen, then the entry draws

TEST(Zijraam, EntryDrawsNothingAndAStarAt600ReentersInItsFirstFrame) {
  // Star 0 at field x 300, row 18, colour 10, speed round(8.5) = 8; star 1 at field x 600.
  std::vector<float> values = {0.5f, 0.0f, 0.6f, 0.5f, 0.9999f, 0.5f, 0.0f, 0.0f};
  for (int i = 2; i <= 500; ++i) values.insert(values.end(), {0.25f, 0.25f, 0.25f, 0.25f});
  // Star 1 comes back: speed round(8.5) = 8, x round(0.25 x 8) = 2, row round(226.5) = 226, colour 16.
  values.insert(values.end(), {0.5f, 0.25f, 0.5f, 0.9999f});
  values.insert(values.end(), 600, 0.25f);
  Script o = polls(1);
  o.random = values;
  const Scenario s = run_scenario("zijraam", "", o);
  ASSERT_EQ(s.lines.front(), "clear_screen");
  for (int i = 1; i <= entry_draws + 4; ++i) ASSERT_EQ(s.lines[i].rfind("random_unit", 0), 0u) << "line " << i;

  const auto frame = segments(s, entry_lines).at(0);
  const std::vector<Pixel> drawn = pixels(frame);
  ASSERT_EQ(drawn.size(), 2u * 151);
  // Every star moves before any is drawn, so star 1's four draws come first; then each star is
  // erased and drawn.
  constexpr std::size_t reentry_draws = 4;
  auto pair_of = [&](std::size_t star) {
    return frame.at(reentry_draws + 2 * star) + " / " + frame.at(reentry_draws + 2 * star + 1);
  };
  EXPECT_EQ(pair_of(0), "set_pixel 320 18 0 / set_pixel 328 18 10");
  // Erased where it was generated, but drawn only back at the left.
  EXPECT_EQ(pair_of(1), "set_pixel 620 226 0 / set_pixel 22 226 16");
  EXPECT_EQ(frame.at(reentry_draws + std::size_t{2} * 2 + 1),
            "set_pixel 175 122 5");  // 150 + speed 5, row 122, colour 5
  EXPECT_EQ(frame.back(), "poll_key -> \"\"");
  EXPECT_EQ(s.count_prefix("clock_seconds"), 0);  // no readout waits
}

TEST(Zijraam, ArrowKeysStepToTheirLimits) {
  struct Row {
    std::string name, keys;
    std::vector<int> shown;
  };
  const std::vector<int> left_to_1 = {136, 124, 113, 103, 94, 85, 77, 70, 64, 58, 53, 48, 44,
                                      40,  36,  33,  30,  27, 25, 23, 21, 19, 17, 15, 14, 13,
                                      12,  11,  10,  9,   8,  7,  6,  5,  4,  3,  2,  1,  1};
  std::vector<int> left_then_right = left_to_1;
  left_then_right.insert(left_then_right.end(), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17});
  std::vector<int> up = counting(16, 100);
  up.push_back(100);
  std::vector<int> down = counting(14, 1);
  down.push_back(1);
  const Row rows[] = {
      {"right to 500", presses("right", 14), {165, 182, 200, 220, 242, 266, 293, 322, 354, 389, 428, 471, 500, 500}},
      {"left to 1", presses("left", 39), left_to_1},
      {"1 then right", presses("left", 39) + "," + presses("right", 15, 40), left_then_right},
      {"up to 100", presses("up", 86), up},
      {"down to 1", presses("down", 15), down},
  };
  for (const Row& row : rows) EXPECT_EQ(readouts(run_scenario("zijraam", row.keys, polls(100))), row.shown) << row.name;
}

// Zijraam and Cockpit share the frame and the readout blanking.
class FrameAndReadout : public ::testing::TestWithParam<std::string> {};

bool outside_frame(int x, int y) { return x < 19 || x > 621 || y < 17 || y > 436; }
bool on_frame(int x, int y) {
  return ((x == 19 || x == 621) && y >= 17 && y <= 436) || ((y == 17 || y == 436) && x >= 19 && x <= 621);
}

TEST_P(FrameAndReadout, SpaceShowsThenHidesTheFrame) {
  const std::vector<std::string> shown_after = {"clear_screen", "draw_box 19 17 621 436 7", "flood_fill 10 10 8 7"};
  const std::vector<std::string> hidden_after = {"clear_screen", "draw_box 19 17 621 436 0", "flood_fill 10 10 0 0"};
  for (int spaces : {1, 2}) {
    SCOPED_TRACE(spaces);
    const Scenario s = run_scenario(GetParam(), spaces == 1 ? "1:space" : "1:space,3:space", polls(6));
    const int at =
        s.find("poll_key -> \" \"", static_cast<std::size_t>(spaces == 1 ? 0 : s.find("poll_key -> \" \"") + 1));
    ASSERT_GE(at, 0);
    testing::expect_lines_at(s, static_cast<std::size_t>(at) + 1, spaces == 1 ? shown_after : hidden_after,
                             "after the space");
    const Framebuffer& fb = s.result.console->framebuffer();
    int wrong = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        if (outside_frame(x, y)) wrong += fb.at(x, y) != (spaces == 1 ? 8 : 0);
        if (on_frame(x, y)) wrong += fb.at(x, y) != (spaces == 1 ? 7 : 0);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_P(FrameAndReadout, ReadoutIsBlankedOnceAndTheSurroundRefilled) {
  struct Row {
    bool frame;
    double clock;
  };
  // Midnight in the wait does not hold the readout: the difference counts on across it.
  for (const Row& row : {Row{true, 36000}, Row{false, 36000}, Row{true, 86399.5}}) {
    SCOPED_TRACE(std::to_string(row.frame) + " " + std::to_string(row.clock));
    const Scenario s = run_scenario(GetParam(), row.frame ? "1:space,2:up" : "2:up", polls(150, row.clock));
    const Framebuffer& fb = s.result.console->framebuffer();
    ASSERT_EQ(s.count(blank_readout), 1);
    // Polled, the clock checked, blanked, and the surround filled again.
    const int blank = s.find(blank_readout);
    ASSERT_GE(blank, 3);
    EXPECT_EQ(s.lines.at(blank - 3).rfind("poll_key", 0), 0u);
    EXPECT_EQ(s.lines.at(blank - 2).rfind("clock_seconds", 0), 0u);
    EXPECT_EQ(s.lines.at(blank - 1), "locate 1 1");
    EXPECT_EQ(s.lines.at(blank + 1), row.frame ? "flood_fill 1 1 8 8" : "flood_fill 1 1 0 0");
    // About a second after the readout at poll 2, at one poll a hundredth of a second.
    int polls_before = 0;
    for (int i = 0; i < blank; ++i) polls_before += s.lines[i].rfind("poll_key", 0) == 0;
    EXPECT_GE(polls_before, 101);
    EXPECT_LE(polls_before, 104);
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 24; ++x) wrong += fb.at(x, y) != (row.frame ? 8 : 0);
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_P(FrameAndReadout, ReadoutShowsOverTheSurroundUntilBlanked) {
  const Scenario s = run_scenario(GetParam(), "1:space,2:up", polls(50));
  const Framebuffer& fb = s.result.console->framebuffer();
  int text = 0, background = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      text += fb.at(x, y) == 11;
      background += fb.at(x, y) == 0;
    }
  }
  EXPECT_GT(text, 0);
  EXPECT_GT(background, 0);
  EXPECT_EQ(fb.at(30, 5), 8);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameAndReadout, ::testing::Values("zijraam", "cockpit"));

}  // namespace
}  // namespace novalik
