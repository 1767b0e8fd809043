// The disc display on the replay host: entry, the step, the keys and their limits, the readout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/framebuffer.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::after_last_key;
using testing::blank_readout;
using testing::concat;
using testing::counting;
using testing::expect_lines_at;
using testing::presses;
using testing::run_scripted;
using testing::Scenario;
using testing::unit_for;

struct Disc {
  int x, y, colour, radius;
};

constexpr std::size_t entry_draws = std::size_t{500} * 4;
// clear_screen, the entry draws, then a circle and a fill for each of the first 250 discs.
constexpr std::size_t entry_lines = 1 + entry_draws + std::size_t{250} * 2;

// Far right, where the circle is clipped and the fill does nothing.
constexpr Disc parked = {640, 1, 1, 1};

// The 2000 entry values: four draws for each of discs 1..500.
std::vector<float> entry_values(const std::map<int, Disc>& placed) {
  std::vector<float> values;
  for (int d = 1; d <= 500; ++d) {
    const auto it = placed.find(d);
    const Disc disc = it == placed.end() ? parked : it->second;
    values.push_back(unit_for(disc.x, 639, 1));
    values.push_back(unit_for(disc.y, 449, 1));
    values.push_back(unit_for(disc.colour, 15, 1));
    values.push_back(unit_for(disc.radius, 5, 1));
  }
  return values;
}

// The value that picks disc d of `count`.
float pick(int d, int count) { return d == 1 ? 0.0f : static_cast<float>((d - 1 - 0.25) / (count - 1)); }

std::vector<float> with_picks(std::vector<float> values, std::vector<float> picks, std::size_t repeat_last = 0) {
  values.insert(values.end(), picks.begin(), picks.end());
  values.insert(values.end(), repeat_last, picks.back());
  return values;
}

std::vector<std::string> with_prefix(const Scenario& s, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : s.lines) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

TEST(Bolletjes, EntryGeneratesAll500AndDrawsTheFirst250) {
  // Disc 1 from halves shows the even rounding; disc 2 from values near 1 the top of each range.
  std::vector<float> random = entry_values({});
  for (int i = 0; i < 4; ++i) random[static_cast<std::size_t>(i)] = 0.5f;
  for (int i = 4; i < 8; ++i) random[static_cast<std::size_t>(i)] = 0.99999f;
  // The values run out at the first pick, so the run stops right after entry.
  const Scenario s = run_scripted("bolletjes", random, "", 100);

  EXPECT_EQ(s.result.end, "random");
  ASSERT_EQ(s.lines.size(), entry_lines);
  EXPECT_EQ(s.lines[0], "clear_screen");
  EXPECT_EQ(s.count_prefix("random_unit -> "), static_cast<int>(entry_draws));
  expect_lines_at(
      s, 1 + entry_draws,
      {"draw_circle 320 226 4 1", "flood_fill 320 226 8 1", "draw_circle 640 450 6 1", "flood_fill 640 450 16 1"},
      "discs 1 and 2");
  EXPECT_EQ(s.count("draw_circle 640 1 1 1"), 248);
  EXPECT_EQ(s.count_prefix("flood_fill "), 250);
  EXPECT_EQ(s.count_prefix("locate "), 0);
}

TEST(Bolletjes, EachStepBlanksRegrowsAndRedrawsThePickedDisc) {
  const Scenario s =
      run_scripted("bolletjes", with_picks(entry_values({{7, {50, 60, 9, 3}}}), {pick(7, 250)}, 10), "", 3);
  // The pick, then blank, regrow and redraw the disc, then the poll.
  ASSERT_GT(s.lines.size(), entry_lines);
  EXPECT_EQ(s.lines[entry_lines].rfind("random_unit -> ", 0), 0u);
  expect_lines_at(s, entry_lines + 1,
                  {"flood_fill 50 60 0 0", "draw_circle 50 60 1 1", "flood_fill 50 60 9 1", "poll_key -> \"\""},
                  "the first step");
  // The radius runs 0..max-1 and starts again; no clock is read while no readout waits.
  EXPECT_EQ(with_prefix(s, "draw_circle 50 60 "), (std::vector<std::string>{"3 1", "1 1", "2 1", "0 1", "1 1"}));
  EXPECT_EQ(s.count_prefix("clock_seconds"), 0);
  EXPECT_EQ(s.lines.back(), "end max-polls");
}

TEST(Bolletjes, ArrowKeysStopAtTheirLimits) {
  // Every step picks disc 1 (max radius 4); disc 250 and 251 are where the horizontal keys look.
  const std::vector<float> random =
      with_picks(entry_values({{1, {100, 100, 5, 4}}, {250, {200, 200, 3, 2}}, {251, {300, 300, 9, 3}}}), {0.0f}, 600);
  struct Row {
    const char* name;
    std::string keys;
    std::vector<int> shown;
    std::vector<std::string> after_last_key;
  };
  const Row rows[] = {
      {"up", "1:up", {5}, {"locate 1 1", "print_number_field 5"}},
      {"up at 50", presses("up", 47), concat(counting(5, 50), {50}), {"locate 1 1", "print_number_field 50"}},
      {"down", "1:down", {3}, {"locate 1 1", "print_number_field 3"}},
      {"down at 1", presses("down", 4), {3, 2, 1, 1}, {"locate 1 1", "print_number_field 1"}},
      // The new disc is not drawn now: the next line is the following step's pick.
      {"right",
       "1:right",
       {251},
       {"locate 1 1", "print_number_field 251", "clock_seconds -> 36000.01", "random_unit -> 0"}},
      {"right at 500",
       presses("right", 251),
       concat(counting(251, 500), {500}),
       {"locate 1 1", "print_number_field 500"}},
      // A black circle first, so only disc 250 goes.
      {"left",
       "1:left",
       {249},
       {"draw_circle 200 200 2 0", "flood_fill 200 200 0 0", "locate 1 1", "print_number_field 249"}},
      // After 250 steps disc 1 has radius (4 + 250) mod 4.
      {"left at 1",
       presses("left", 250),
       concat(counting(249, 1), {1}),
       {"draw_circle 100 100 2 0", "flood_fill 100 100 0 0", "locate 1 1", "print_number_field 1"}},
  };
  for (const Row& row : rows) {
    const Scenario s = run_scripted("bolletjes", random, row.keys, 300);
    EXPECT_EQ(readouts(s), row.shown) << row.name;
    expect_lines_at(s, after_last_key(s), row.after_last_key, row.name);
  }
}

TEST(Bolletjes, VerticalKeysChangeOnlyTheDiscJustRegrown) {
  // Picks 7, 1, 7, 1, 1: up after the first step raises disc 7 (max 2 -> 3), down after the
  // second lowers disc 1 (max 4 -> 3).
  const std::vector<float> random = with_picks(entry_values({{1, {100, 100, 5, 4}}, {7, {50, 60, 9, 2}}}),
                                               {pick(7, 250), 0.0f, pick(7, 250), 0.0f, 0.0f});
  const Scenario s = run_scripted("bolletjes", random, "1:up,2:down", 4);
  EXPECT_EQ(readouts(s), (std::vector<int>{3, 3}));
  EXPECT_EQ(with_prefix(s, "draw_circle 50 60 "), (std::vector<std::string>{"2 1", "1 1", "2 1"}));
  EXPECT_EQ(with_prefix(s, "draw_circle 100 100 "), (std::vector<std::string>{"4 1", "1 1", "2 1", "0 1"}));
}

TEST(Bolletjes, DiscBroughtInByRightWasGeneratedOnEntry) {
  const std::vector<float> random = with_picks(entry_values({{251, {300, 300, 9, 3}}}), {0.0f, pick(251, 251)});
  const Scenario s = run_scripted("bolletjes", random, "1:right", 1);
  const int blanked = s.find("flood_fill 300 300 0 0");
  ASSERT_GE(blanked, 0);
  expect_lines_at(s, static_cast<std::size_t>(blanked) + 1, {"draw_circle 300 300 1 1", "flood_fill 300 300 9 1"},
                  "regrown");
}

TEST(Bolletjes, ReadoutIsBlankedOnceAfterMoreThanASecond) {
  struct Row {
    const char* name;
    double clock;
    std::string keys;
    std::vector<std::string> clock_readings;  // the readout's own readings and every check
  };
  const Row rows[] = {
      {"one key", 100, "4:right", {"101", "101", "101.25", "101.5", "101.75", "102", "102.25"}},
      {"a second key keeps it",
       100,
       "4:right,7:right",
       {"101", "101", "101.25", "101.5", "101.75", "101.75", "102", "102.25", "102.5", "102.75", "103"}},
      {"across midnight", 86399, "2:right", {"86399.5", "86399.5", "86399.75", "0", "0.25", "0.5", "0.75"}},
  };
  const std::vector<float> random = with_picks(entry_values({{1, {100, 100, 5, 4}}}), {0.0f}, 40);
  for (const Row& row : rows) {
    const Scenario s = run_scripted("bolletjes", random, row.keys, 30, row.clock, 0.25);
    EXPECT_EQ(with_prefix(s, "clock_seconds -> "), row.clock_readings) << row.name;
    // The last clock reading is the one that blanks.
    const int blank = s.find(blank_readout);
    ASSERT_GE(blank, 2) << row.name;
    expect_lines_at(s, static_cast<std::size_t>(blank) - 2,
                    {"clock_seconds -> " + row.clock_readings.back(), "locate 1 1"}, row.name);
    EXPECT_EQ(s.count(blank_readout), 1) << row.name;
  }
}

TEST(Bolletjes, ReadoutShowsOnScreenUntilBlanked) {
  const std::vector<float> random = with_picks(entry_values({{1, {100, 100, 5, 4}}}), {0.0f}, 40);
  auto readout_pixels = [](const Scenario& s) {
    int lit = 0;
    const Framebuffer& fb = s.result.console->framebuffer();
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 24; ++x) lit += fb.at(x, y) == 11;
    }
    return lit;
  };
  EXPECT_GT(readout_pixels(run_scripted("bolletjes", random, "4:right", 8, 100, 0.25)), 0);
  EXPECT_EQ(readout_pixels(run_scripted("bolletjes", random, "4:right", 9, 100, 0.25)), 0);
}

// Disc 1, a disc overlapping it (2), a disc centred on its outline (3); disc 1 is picked first.
class BolletjesBlanking : public ::testing::Test {
 protected:
  const std::vector<float> random =
      with_picks(entry_values({{1, {100, 100, 14, 6}}, {2, {108, 100, 10, 4}}, {3, {100, 94, 4, 3}}}), {0.0f});

  static int pixels_of(const Framebuffer& fb, int colour) {
    int n = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) n += fb.at(x, y) == colour;
    }
    return n;
  }
};

TEST_F(BolletjesBlanking, DiscCentredOnAnOutlineShowsOnlyItsOutline) {
  const Scenario entry = run_scripted("bolletjes", {random.begin(), random.begin() + 2000}, "", 100);
  const Framebuffer& fb = entry.result.console->framebuffer();
  EXPECT_EQ(fb.at(100, 94), 1);
  EXPECT_EQ(fb.at(100, 92), 0) << "inside disc 3, outside disc 1: not filled";
  EXPECT_EQ(pixels_of(fb, 4), 0) << "disc 3's fill colour appears nowhere";
  EXPECT_EQ(fb.at(110, 100), 10) << "disc 2 is filled";
  EXPECT_EQ(fb.at(100, 100), 14) << "disc 1 is filled";
}

TEST_F(BolletjesBlanking, BlankingTakesEveryTouchingDiscWithIt) {
  const Scenario s = run_scripted("bolletjes", random, "", 0);
  const Framebuffer& fb = s.result.console->framebuffer();
  // Disc 1 regrown at radius 1 is all that is left of discs 1 and 2.
  Framebuffer regrown;
  regrown.fill(0);
  draw_circle(regrown, 100, 100, 1, 1);
  flood_fill(regrown, 100, 100, 14, 1);
  EXPECT_EQ(pixels_of(fb, 14), pixels_of(regrown, 14));
  EXPECT_EQ(pixels_of(fb, 10), 0) << "the overlapping disc's fill";
  for (int y = 90; y <= 110; ++y) {
    for (int x = 92; x <= 114; ++x) {
      if (regrown.at(x, y) != 0) {
        EXPECT_EQ(fb.at(x, y), regrown.at(x, y)) << x << "," << y;
      } else if (x >= 104 || y >= 96) {
        EXPECT_EQ(fb.at(x, y), 0) << "discs 1 and 2 and disc 3's lower outline at " << x << "," << y;
      }
    }
  }
}

TEST_F(BolletjesBlanking, LeftRemovesOnlyTheLastDisc) {
  // Discs 249 and 250 overlap; left erases 250 with a black circle first, so 249 keeps its fill.
  const std::vector<float> values =
      with_picks(entry_values({{1, {500, 400, 2, 1}}, {249, {300, 300, 12, 6}}, {250, {308, 300, 13, 5}}}), {0.0f}, 4);
  const Scenario s = run_scripted("bolletjes", values, "1:left", 1);
  const Framebuffer& fb = s.result.console->framebuffer();
  EXPECT_EQ(fb.at(300, 300), 12);
  EXPECT_EQ(fb.at(310, 300), 0);
  EXPECT_EQ(fb.at(308, 300), 0);
}

}  // namespace
}  // namespace novalik
