// The twinkle display on the replay host: entry, the queue, the keys and their limits, the readout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/framebuffer.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::blank_readout;
using testing::concat;
using testing::counting;
using testing::expect_lines_at;
using testing::handling_of_last_key;
using testing::presses;
using testing::run_scripted;
using testing::Scenario;
using testing::unit_for;

struct Star {
  int x, y, colour;
};

// Star s at a place of its own, so every trace line names its star.
Star star_at(int s) { return {s + 1, 100 + s % 300, s % 15 + 1}; }

// The value that picks star k when `last_star` is as given.
float pick(int k, int last_star) { return k == 0 ? 0.0f : static_cast<float>((k - 0.25) / last_star); }

constexpr std::size_t star_draws = std::size_t{501} * 3;  // x, y and colour of stars 0..500

// The 1503 star values, then one pick for each of the 26 start-up queue entries.
std::vector<float> entry_values(Star (*place)(int), const std::vector<int>& queue) {
  std::vector<float> values;
  for (int s = 0; s <= 500; ++s) {
    const Star star = place(s);
    values.push_back(unit_for(star.x, 640, 1));
    values.push_back(unit_for(star.y, 450, 1));
    values.push_back(unit_for(star.colour, 15, 1));
  }
  for (int q = 0; q <= 25; ++q) values.push_back(pick(queue[static_cast<std::size_t>(q) % queue.size()], 200));
  return values;
}

std::vector<float> then(std::vector<float> values, const std::vector<float>& more, int times = 1) {
  for (int i = 0; i < times; ++i) values.insert(values.end(), more.begin(), more.end());
  return values;
}

std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : b.empty() ? a : a + "," + b; }

// Index of the line of the p-th poll (1-based), or the line count when there is none.
std::size_t poll_line(const Scenario& s, int p) {
  int seen = 0;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].rfind("poll_key", 0) == 0 && ++seen == p) return i;
  }
  return s.lines.size();
}

// The pass whose drawing holds the first `line`: one more than the polls before it; 0 if absent.
int pass_of(const Scenario& s, const std::string& line) {
  int polls = 0;
  for (const std::string& l : s.lines) {
    if (l == line) return polls + 1;
    polls += l.rfind("poll_key", 0) == 0;
  }
  return 0;
}

std::vector<std::string> cross_lines(const Star& st, int colour) {
  const std::string c = " " + std::to_string(colour);
  return {"draw_line " + std::to_string(st.x - 1) + " " + std::to_string(st.y) + " " + std::to_string(st.x + 2) + " " +
              std::to_string(st.y) + c,
          "draw_line " + std::to_string(st.x) + " " + std::to_string(st.y - 2) + " " + std::to_string(st.x) + " " +
              std::to_string(st.y + 3) + c};
}
std::vector<std::string> cross_lines(int k, int colour) { return cross_lines(star_at(k), colour); }

std::string dot_line(const Star& st, int colour) {
  return "set_pixel " + std::to_string(st.x) + " " + std::to_string(st.y) + " " + std::to_string(colour);
}
std::string dot_line(int k, int colour) { return dot_line(star_at(k), colour); }

Star halves_and_tops(int s) {
  if (s == 0) return {321, 226, 8};
  if (s == 1) return {641, 451, 16};
  return star_at(s);
}

TEST(Flonkering, EntryDraws201DotsThen26Crosses) {
  std::vector<float> random = entry_values(halves_and_tops, {0, 1, 7});
  // Star 0 from halves shows the even rounding; star 1 from values near 1 the top of each range.
  for (int i = 0; i < 3; ++i) random[static_cast<std::size_t>(i)] = 0.5f;
  for (int i = 3; i < 6; ++i) random[static_cast<std::size_t>(i)] = 0.99999f;
  const Scenario s = run_scripted("flonkering", random, "", 100);

  EXPECT_EQ(s.result.end, "random");
  EXPECT_EQ(s.lines[0], "clear_screen");
  // clear_screen and the star draws, then a dot for each of stars 0..200, then the 26 crosses.
  std::size_t at = 1 + star_draws;
  EXPECT_EQ(s.lines[at], "set_pixel 321 226 8");
  EXPECT_EQ(s.lines[at + 1], "set_pixel 641 451 16");
  for (int k = 2; k <= 200; ++k) EXPECT_EQ(s.lines[at + static_cast<std::size_t>(k)], dot_line(k, star_at(k).colour));
  at += 201;
  for (int q = 0; q <= 25; ++q, at += 3) {
    const Star star = halves_and_tops(std::vector<int>{0, 1, 7}[static_cast<std::size_t>(q) % 3]);
    EXPECT_EQ(s.lines[at].rfind("random_unit -> ", 0), 0u) << q;
    expect_lines_at(s, at + 1, cross_lines(star, star.colour), "cross " + std::to_string(q));
  }
  EXPECT_EQ(s.count_prefix("random_unit"), static_cast<int>(star_draws) + 26);
  // Entry, then the first pass's retirement up to the pick that finds no value.
  EXPECT_EQ(s.count_prefix("set_pixel"), 201 + 1);
  EXPECT_EQ(s.count_prefix("draw_line"), 52 + 2);
  EXPECT_EQ(s.count_prefix("poll_key"), 0);
}

TEST(Flonkering, CrossIsFourWideSixTallOffCentre) {
  // Pass 1 adds star 5 with a cross; the run stops at its poll.
  auto place = [](int s) { return s == 5 ? Star{200, 200, 12} : Star{500, 400, 3}; };
  const Scenario s = run_scripted("flonkering", then(entry_values(place, {0}), {pick(5, 200), 0.25f}), "", 0);
  const Framebuffer& fb = s.result.console->framebuffer();
  for (int x = 196; x <= 205; ++x) {
    for (int y = 194; y <= 206; ++y) {
      const bool on = (y == 200 && x >= 199 && x <= 202) || (x == 200 && y >= 198 && y <= 203);
      EXPECT_EQ(fb.at(x, y), on ? 12 : 0) << x << "," << y;
    }
  }
}

TEST(Flonkering, EachEntryIsRetiredLastTwinklePlusOnePassesAfterItIsAdded) {
  // The start-up queue holds stars 1..26; pass p adds star 100 + p, dark on odd passes.
  struct Row {
    const char* name;
    std::string keys;
    int lag;  // passes from adding to retiring
  };
  const Row rows[] = {{"26 in use", "", 26}, {"25 in use after down", "1:down", 25}};
  for (const Row& row : rows) {
    std::vector<float> random = entry_values(star_at, counting(1, 26));
    for (int p = 1; p <= 80; ++p) random = then(random, {pick(100 + p, 200), p % 2 ? 0.75f : 0.25f});
    const Scenario s = run_scripted("flonkering", random, row.keys, 79);
    EXPECT_EQ(s.lines.back(), "end max-polls") << row.name;
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(pass_of(s, cross_lines(k, 0)[0]), k) << row.name << " star " << k;
    // Pass 1's entry is the one the down key retires at once.
    for (int p = 2; p + row.lag <= 80; ++p) {
      const int k = 100 + p;
      const std::string twinkle = p % 2 ? dot_line(k, 0) : cross_lines(k, star_at(k).colour)[0];
      EXPECT_EQ(pass_of(s, twinkle), p) << row.name << " star " << k;
      const std::string retire = cross_lines(k, 0)[0];
      EXPECT_EQ(pass_of(s, retire), p + row.lag) << row.name << " star " << k;
      // Both black arms, then the dot comes back.
      const int at = s.find(retire);
      ASSERT_GE(at, 0);
      expect_lines_at(s, static_cast<std::size_t>(at), {retire, cross_lines(k, 0)[1], dot_line(k, star_at(k).colour)},
                      std::string(row.name) + " retiring star " + std::to_string(k));
    }
  }
}

TEST(Flonkering, RetiringADarkTwinkleDrawsTheBlackCrossAnyway) {
  // Star 1 goes dark in pass 1; star 2 sits under its right arm. Every other entry is star 0.
  auto place = [](int s) { return s == 1 ? Star{200, 200, 10} : s == 2 ? Star{202, 200, 12} : Star{500, 400, 3}; };
  std::vector<float> random = then(entry_values(place, {0}), {pick(1, 200), 0.75f});
  random = then(random, {0.0f, 0.75f}, 30);
  const Framebuffer before = run_scripted("flonkering", random, "", 25).result.console->framebuffer();
  EXPECT_EQ(before.at(200, 200), 0);
  EXPECT_EQ(before.at(202, 200), 12);
  const Framebuffer after = run_scripted("flonkering", random, "", 26).result.console->framebuffer();
  EXPECT_EQ(after.at(200, 200), 10) << "its dot comes back";
  EXPECT_EQ(after.at(202, 200), 0) << "the neighbour under the black arm stays black";
  EXPECT_EQ(after.at(200, 203), 0);
}

TEST(Flonkering, ArrowKeysKeepTheirLimits) {
  // All picks are star 0 and every twinkle is a cross, so a key's own draw is the only change.
  const std::vector<float> random = then(entry_values(star_at, {0}), {0.0f}, 1400);
  struct Row {
    const char* name;
    std::string keys;
    std::vector<int> shown;
    std::vector<std::string> after_last_key;
  };
  const Row rows[] = {
      // Up draws nothing for the new entry: its pick, then the next pass's retirement.
      {"up", "1:up", {26}, {"locate 1 1", "print_number_field 26", "*", "random_unit -> 0", cross_lines(0, 0)[0]}},
      {"up at 200", presses("up", 176), concat(counting(26, 200), {200}), {"locate 1 1", "print_number_field 200"}},
      {"up at last_star",
       join(presses("left", 170), presses("up", 6, 171)),
       concat(concat(counting(199, 30), counting(26, 30)), {30}),
       {"locate 1 1", "print_number_field 30"}},
      {"down",
       "1:down",
       {24},
       {"locate 1 1", "print_number_field 24", "*", cross_lines(0, 0)[0], cross_lines(0, 0)[1],
        dot_line(0, star_at(0).colour)}},
      {"down at 1", presses("down", 25), concat(counting(24, 1), {1}), {"locate 1 1", "print_number_field 1"}},
      {"right", "1:right", {201}, {"locate 1 1", "print_number_field 201", "*", dot_line(201, star_at(201).colour)}},
      {"right at 500",
       presses("right", 301),
       concat(counting(201, 500), {500}),
       {"locate 1 1", "print_number_field 500", "*", dot_line(500, star_at(500).colour)}},
      {"left", "1:left", {199}, {dot_line(200, 0), "locate 1 1", "print_number_field 199"}},
      {"left at 1",
       join(presses("down", 24), presses("left", 200, 25)),
       concat(concat(counting(24, 1), counting(199, 1)), {1}),
       {dot_line(1, 0), "locate 1 1", "print_number_field 1"}},
  };
  for (const Row& row : rows) {
    const Scenario s = run_scripted("flonkering", random, row.keys, 400);
    EXPECT_EQ(readouts(s), row.shown) << row.name;
    expect_lines_at(s, handling_of_last_key(s), row.after_last_key, row.name);
  }
}

TEST(Flonkering, DownAtOneRetiresTheUnusedPositionTwo) {
  // Pass p adds star 100 + p, dark. After 24 downs position 2 holds star 124 and the newest is 125.
  std::vector<float> random = entry_values(star_at, counting(1, 26));
  for (int p = 1; p <= 30; ++p) random = then(random, {pick(100 + p, 200), 0.75f});
  const Scenario s = run_scripted("flonkering", random, presses("down", 25), 25);
  EXPECT_EQ(readouts(s), concat(counting(24, 1), {1}));
  const std::vector<std::string> retire_124 = {cross_lines(124, 0)[0], cross_lines(124, 0)[1],
                                               dot_line(124, star_at(124).colour)};
  for (int p : {24, 25}) {
    // After the poll: the readout check, locate, number, clock, then the retirement.
    expect_lines_at(s, poll_line(s, p) + 5, retire_124, "down " + std::to_string(p));
  }
}

TEST(Flonkering, LeftAtTheTwinkleCountLeavesTheCountAndTheStarDark) {
  // The queue only ever holds star 0, so nothing redraws star 25.
  const std::vector<float> random = then(entry_values(star_at, {0}), {0.0f, 0.75f}, 200);
  const Scenario s = run_scripted("flonkering", random, presses("left", 176), 180);
  EXPECT_EQ(readouts(s), concat(counting(199, 25), {25}));
  const Framebuffer& fb = s.result.console->framebuffer();
  EXPECT_EQ(fb.at(star_at(25).x, star_at(25).y), 0) << "star 25 is dark though still in play";
  EXPECT_EQ(fb.at(star_at(24).x, star_at(24).y), star_at(24).colour);
  EXPECT_EQ(fb.at(star_at(26).x, star_at(26).y), 0);
}

TEST(Flonkering, RetiredStarsThatLeftPlayStayDark) {
  // Every other start-up entry is star 190; left at each poll lowers last_star below it by pass 12.
  const std::vector<float> random = then(entry_values(star_at, {0, 190}), {0.0f, 0.75f}, 40);
  const Scenario s = run_scripted("flonkering", random, presses("left", 30), 30);
  const std::string black_arm = cross_lines(190, 0)[1];
  int retired = 0;
  int polls = 0;
  for (std::size_t i = 0; i + 1 < s.lines.size(); ++i) {
    polls += s.lines[i].rfind("poll_key", 0) == 0;
    if (s.lines[i] != black_arm) continue;
    ++retired;
    const int last_star = 200 - polls;
    EXPECT_EQ(s.lines[i + 1] == dot_line(190, star_at(190).colour), 190 <= last_star) << "pass " << polls + 1;
  }
  EXPECT_EQ(retired, 13);
}

TEST(Flonkering, ReadoutIsBlankedOnEveryPassOnceItIsOld) {
  struct Row {
    const char* name;
    double clock;
    std::string keys;
    std::vector<int> blanked;  // per pass from pass 1
  };
  const Row rows[] = {
      {"from entry, and a second after a key", 100, "4:up", {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}},
      {"across midnight", 86399, "2:up", {1, 1, 0, 0, 0, 0, 1, 1, 1}},
  };
  const std::vector<float> random = then(entry_values(star_at, {0}), {0.0f}, 100);
  for (const Row& row : rows) {
    const Scenario s =
        run_scripted("flonkering", random, row.keys, static_cast<long long>(row.blanked.size()), row.clock, 0.25);
    for (std::size_t p = 1; p <= row.blanked.size(); ++p) {
      const std::size_t at = poll_line(s, static_cast<int>(p));
      ASSERT_LT(at + 3, s.lines.size()) << row.name << " pass " << p;
      EXPECT_EQ(s.lines[at + 1].rfind("clock_seconds", 0), 0u) << row.name << " pass " << p;
      const bool blank = s.lines[at + 2] == "locate 1 1" && s.lines[at + 3] == blank_readout;
      EXPECT_EQ(blank, row.blanked[p - 1] == 1) << row.name << " pass " << p;
    }
  }
}

}  // namespace
}  // namespace novalik
