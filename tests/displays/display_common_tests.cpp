// What the displays have in common: the keys that leave each display of the table and those that
// do not; and, in the three moving displays, trails on the full stop and the left key with trails on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/keys.hpp"
#include "displays/display_table.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::after_last_key;
using testing::blank_readout;
using testing::drawn_stars;
using testing::expect_lines_at;
using testing::Pixel;
using testing::polls;
using testing::run_scenario;
using testing::Scenario;
using testing::segments;

// Pressed at poll 3; a display leaves on each of these that is not one of its own keys.
const std::vector<std::string> tried_keys = {"x",  "esc", "enter", "tab", "backspace", "comma", "home", "del",
                                             "f1", "7",   "space", ".",   "up",        "down",  "left", "right"};

// The --keys name of a key a display reads.
std::string key_item(std::string_view key) {
  const std::pair<std::string_view, const char*> named[] = {
      {key_up, "up"}, {key_down, "down"}, {key_left, "left"}, {key_right, "right"}, {key_space, "space"}};
  for (const auto& [text, name] : named) {
    if (key == text) return name;
  }
  return std::string(key);
}

std::vector<std::string> own_keys(const Display& d) {
  std::vector<std::string> keys;
  for (std::string_view key : d.keys) keys.push_back(key_item(key));
  return keys;
}

// What a display writes between the leaving key's poll and its end line, where that is not nothing.
std::vector<std::string> after_leave_key(std::string_view run) {
  // Flonkering checks its readout after every poll, also the one that leaves.
  if (run == "flonkering") return {"clock_seconds -> 36000.03", "locate 1 1", blank_readout};
  return {};
}

class DisplayKeys : public ::testing::TestWithParam<Display> {};

TEST_P(DisplayKeys, AnyOtherKeyLeavesAtOnce) {
  const Display& d = GetParam();
  const std::string run(d.name);
  const std::vector<std::string> own = own_keys(d);
  for (const std::string& key : tried_keys) {
    if (std::find(own.begin(), own.end(), key) != own.end()) continue;
    SCOPED_TRACE(key);
    const Scenario s = run_scenario(run, "3:" + key, polls(10));
    EXPECT_EQ(s.result.end, "returned");
    EXPECT_EQ(s.count_prefix("poll_key"), 3);
    std::vector<std::string> tail = after_leave_key(run);
    tail.push_back("end returned");
    const std::size_t at = after_last_key(s);
    ASSERT_GT(at, 0u);
    EXPECT_EQ(std::vector<std::string>(s.lines.begin() + static_cast<std::ptrdiff_t>(at), s.lines.end()), tail);
  }
}

TEST_P(DisplayKeys, OwnKeysAndALoneShiftDoNotLeave) {
  const Display& d = GetParam();
  std::vector<std::string> staying = own_keys(d);
  EXPECT_FALSE(staying.empty()) << "a display reads some keys";
  staying.push_back("shift");
  for (const std::string& key : staying) {
    SCOPED_TRACE(key);
    const Scenario s = run_scenario(std::string(d.name), "3:" + key, polls(10));
    EXPECT_EQ(s.result.end, "max-polls");
    EXPECT_EQ(s.count_prefix("poll_key"), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayKeys, ::testing::ValuesIn(display_table),
                         [](const ::testing::TestParamInfo<Display>& row) { return std::string(row.param.name); });

struct MovingDisplay {
  const char* run;
  int stars_shown;      // at the start
  int after_left;       // the last star after one press of left
  bool erases_crosses;  // each star erased as a black cross, else as a black pixel
};

const MovingDisplay moving_displays[] = {
    {"rotatie", 81, 72, true},
    {"zijraam", 151, 136, false},
    {"cockpit", 26, 23, false},
};

// The lines that erase `star`.
std::vector<std::string> erase_lines(const MovingDisplay& d, const Pixel& star) {
  const std::string x = std::to_string(star.x), y = std::to_string(star.y);
  if (!d.erases_crosses) return {"set_pixel " + x + " " + y + " 0"};
  return {"draw_line " + std::to_string(star.x - 1) + " " + y + " " + std::to_string(star.x + 1) + " " + y + " 0",
          "draw_line " + x + " " + std::to_string(star.y - 2) + " " + x + " " + std::to_string(star.y + 2) + " 0"};
}

// Pixels and lines drawn in black.
int black_draws(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) {
    const bool draw = l.rfind("set_pixel ", 0) == 0 || l.rfind("draw_line ", 0) == 0;
    n += draw && l.size() > 2 && l.compare(l.size() - 2, 2, " 0") == 0;
  }
  return n;
}

class MovingDisplayTrails : public ::testing::TestWithParam<MovingDisplay> {};

TEST_P(MovingDisplayTrails, FullStopStopsAndRestartsTheErasing) {
  const MovingDisplay& d = GetParam();
  const int erased = d.stars_shown * (d.erases_crosses ? 2 : 1);
  // segments[k - 1] ends with poll k; the keys take effect in the frame after their poll.
  const auto f = segments(run_scenario(d.run, "1:.,4:.", polls(6)));
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(black_draws(f[0]), erased);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(black_draws(f[static_cast<std::size_t>(k) - 1]), 0) << "frame " << k;
  EXPECT_EQ(black_draws(f[4]), erased);
}

TEST_P(MovingDisplayTrails, LeftErasesFromTheNewCountToTheOldAlsoWithTrails) {
  const MovingDisplay& d = GetParam();
  const Scenario s = run_scenario(d.run, "1:.,2:left", polls(2));
  const std::vector<Pixel> stars = drawn_stars(segments(s).at(1));  // trails on: nothing erased
  ASSERT_EQ(stars.size(), static_cast<std::size_t>(d.stars_shown));
  std::vector<std::string> want;
  for (int j = d.after_left; j < d.stars_shown; ++j) {
    for (const std::string& line : erase_lines(d, stars[static_cast<std::size_t>(j)])) want.push_back(line);
  }
  want.push_back("locate 1 1");
  want.push_back("print_number_field " + std::to_string(d.after_left));
  expect_lines_at(s, after_last_key(s), want, d.run);
}

INSTANTIATE_TEST_SUITE_P(Displays, MovingDisplayTrails, ::testing::ValuesIn(moving_displays),
                         [](const ::testing::TestParamInfo<MovingDisplay>& row) { return std::string(row.param.run); });

}  // namespace
}  // namespace novalik
