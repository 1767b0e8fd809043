// The screensaver on the replay host: the key typist alone, then the round of displays it drives.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.hpp"
#include "platform/random.hpp"
#include "platform/replay_host.hpp"
#include "platform/trace.hpp"
#include "shell/program.hpp"
#include "shell/screensaver.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

constexpr double tick_s = 0.01;  // the replay clock's step per poll

// The replay host, noting the step rates it is given.
class RateNotingHost : public ReplayHost {
 public:
  using ReplayHost::ReplayHost;
  void set_step_rate(double steps_per_second) override { rates.push_back(steps_per_second); }
  std::vector<double> rates;
};

struct TypedKey {
  double at_s;  // seconds into the cycle
  std::string key;
};

// Polls the typist `polls` times, taking each key at once as a display does.
std::vector<TypedKey> type_keys(double clock_start, double cycle_s, const std::vector<std::string_view>& keys,
                                long long polls, double seed = 1) {
  ReplayHost replay({}, clock_start, tick_s, polls + 1);
  ScreensaverHost saver(replay, cycle_s);
  saver.seed(seed);
  saver.begin_display(keys);
  KeyBuffer buffer;
  Framebuffer screen;
  std::vector<TypedKey> typed;
  for (long long i = 0; i < polls; ++i) {
    saver.poll(buffer, screen);
    const std::string key = buffer.pop();
    if (!key.empty()) typed.push_back({static_cast<double>(replay.polls()) * tick_s, key});
  }
  return typed;
}

const std::vector<std::string_view> arrows{key_up, key_down, key_left, key_right};
const std::vector<std::string_view> all_six{key_up, key_down, key_left, key_right, key_full_stop, key_space};

TEST(ScreensaverTypist, ChangesASettingEveryFewSecondsThenLeavesAtTheEndOfTheCycle) {
  const double cycle_s = 600;
  const auto typed = type_keys(36000, cycle_s, all_six, 60000 + 3);
  ASSERT_GE(typed.size(), 4u);
  // Escape at the first poll of the cycle's end, and again at each poll while the display stays.
  std::size_t changes = typed.size();
  while (changes > 0 && typed[changes - 1].key == key_escape) --changes;
  ASSERT_GE(typed.size() - changes, 2u);
  EXPECT_NEAR(typed[changes].at_s, cycle_s, tick_s * 1.5);
  double previous_s = 0;
  std::map<std::string, int> uses;
  for (std::size_t i = 0; i < changes; ++i) {
    SCOPED_TRACE(i);
    const double gap_s = typed[i].at_s - previous_s;
    EXPECT_GE(gap_s, ScreensaverHost::min_change_s - tick_s);
    EXPECT_LE(gap_s, ScreensaverHost::max_change_s + tick_s);
    previous_s = typed[i].at_s;
    ++uses[typed[i].key];
  }
  // Every key of the display is used, about equally often.
  ASSERT_EQ(uses.size(), all_six.size());
  for (const auto& [key, n] : uses) EXPECT_GT(n, static_cast<int>(changes) / 12) << quote_text(key);
}

TEST(ScreensaverTypist, TypesOnlyTheDisplaysKeysAndOneAtATime) {
  ReplayHost replay({}, 36000, tick_s, 100000);
  ScreensaverHost saver(replay, 30);
  saver.begin_display(arrows);
  KeyBuffer buffer;
  Framebuffer screen;
  // A display that does not read its keys is not flooded: one key waits, no more.
  for (int i = 0; i < 4000; ++i) saver.poll(buffer, screen);
  ASSERT_EQ(buffer.size(), 1u);
  const std::string first = buffer.pop();
  EXPECT_TRUE(first == key_up || first == key_down || first == key_left || first == key_right) << quote_text(first);
}

TEST(ScreensaverTypist, ACycleAcrossMidnightLastsItsLength) {
  // Starting 3 s before midnight the clock goes back to 0 halfway through.
  for (const double start : {86397.0, 86399.99, 0.0}) {
    SCOPED_TRACE(start);
    const auto typed = type_keys(start, 8, arrows, 1000);
    std::size_t first_escape = 0;
    while (first_escape < typed.size() && typed[first_escape].key != key_escape) ++first_escape;
    ASSERT_LT(first_escape, typed.size());
    EXPECT_NEAR(typed[first_escape].at_s, 8, 0.02);
  }
}

TEST(ScreensaverTypist, TheSeedDecidesTheKeys) {
  const auto a = type_keys(36000, 600, all_six, 20000, 1);
  const auto b = type_keys(36000, 600, all_six, 20000, 1);
  const auto c = type_keys(36000, 600, all_six, 20000, 2);
  auto keys_of = [](const std::vector<TypedKey>& t) {
    std::string s;
    for (const auto& k : t) s += k.key + "|";
    return s;
  };
  EXPECT_EQ(keys_of(a), keys_of(b));
  EXPECT_NE(keys_of(a), keys_of(c));
}

// --- the round of displays ---------------------------------------------------------------

struct SaverRun {
  std::vector<std::string> lines;
  std::vector<double> rates;
};

// The screensaver traced on the replay host, until the poll count passes `max_polls`.
SaverRun run_saver(double cycle_s, long long max_polls, double seed) {
  RateNotingHost replay({}, 36000, tick_s, max_polls);
  std::ostringstream trace;
  EXPECT_THROW(run_screensaver(replay, cycle_s, seed, &trace), RunEnded);
  SaverRun run;
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  run.rates = replay.rates;
  return run;
}

// One display's share of the trace: from the colour the screensaver sets to the next.
struct Segment {
  long long first_poll = 0;  // polls before it
  std::vector<std::string> lines;
};

std::vector<Segment> segments_of(const std::vector<std::string>& lines) {
  std::vector<Segment> segments;
  long long polls = 0;
  for (const std::string& line : lines) {
    if (line == "set_text_colour 11") {
      segments.push_back({polls, {}});
      continue;
    }
    if (line.rfind("poll_key", 0) == 0) ++polls;
    if (!segments.empty()) segments.back().lines.push_back(line);
  }
  return segments;
}

// The key names of the runner's --keys for the keys the typist uses.
const std::map<std::string, std::string> key_names{{std::string(key_up), "up"},
                                                   {std::string(key_down), "down"},
                                                   {std::string(key_left), "left"},
                                                   {std::string(key_right), "right"},
                                                   {".", "."},
                                                   {" ", "space"},
                                                   {std::string(key_escape), "esc"}};

std::vector<float> random_values(const std::vector<std::string>& lines) {
  std::vector<float> values;
  for (const std::string& line : lines) {
    if (line.rfind("random_unit -> ", 0) == 0) values.push_back(std::strtof(line.c_str() + 15, nullptr));
  }
  return values;
}

TEST(Screensaver, EachDisplayRunsItsCycleExactlyAsOnItsOwnWithTheKeysTyped) {
  const double cycle_s = 12;
  const auto cycle_polls = static_cast<long long>(cycle_s / tick_s);
  // Six cycles: the five displays, and the first again.
  const SaverRun run = run_saver(cycle_s, 6 * cycle_polls + 60, 7);
  const std::vector<Segment> segments = segments_of(run.lines);
  ASSERT_EQ(segments.size(), 7u);
  const std::array<std::string, 6> names{"bolletjes", "flonkering", "rotatie", "zijraam", "cockpit", "bolletjes"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Segment& segment = segments[i];
    // The keys the display read, by its own poll count, as the runner's key list.
    std::string keys;
    int typed = 0;
    long long poll = 0;
    std::string last_key;
    for (const std::string& line : segment.lines) {
      if (line.rfind("poll_key -> ", 0) != 0) continue;
      ++poll;
      if (line == "poll_key -> \"\"") continue;
      std::string text = line.substr(13, line.size() - 14);
      if (text == "\\u0000H")
        text = std::string(key_up);
      else if (text == "\\u0000P")
        text = std::string(key_down);
      else if (text == "\\u0000K")
        text = std::string(key_left);
      else if (text == "\\u0000M")
        text = std::string(key_right);
      else if (text == "\\u001b")
        text = std::string(key_escape);
      ASSERT_TRUE(key_names.count(text)) << line;
      keys += (keys.empty() ? "" : ",") + std::to_string(poll) + ":" + key_names.at(text);
      last_key = text;
      ++typed;
    }
    EXPECT_EQ(last_key, key_escape);
    EXPECT_EQ(poll, cycle_polls) << "polls in the cycle";
    EXPECT_GE(typed, 3) << "a few setting changes, then Escape";

    ReplayOptions alone;
    alone.run = names[i];
    alone.random = random_values(segment.lines);
    alone.keys = parse_key_list(keys);
    alone.clock_start = 36000 + tick_s * static_cast<double>(segment.first_poll);
    alone.trace = true;
    std::ostringstream trace;
    const ReplayResult result = run_replay(alone, &trace);
    EXPECT_EQ(result.end, "returned");
    std::vector<std::string> expected;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    ASSERT_FALSE(expected.empty());
    expected.pop_back();  // "end returned"
    ASSERT_EQ(segment.lines.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(segment.lines[k], expected[k]) << "line " << k;
  }
}

TEST(Screensaver, TheDisplaysDrawTheirRandomValuesUndisturbedByTheTypist) {
  const SaverRun run = run_saver(5, 2600, 42);
  const std::vector<float> drawn = random_values(run.lines);
  ASSERT_GT(drawn.size(), 4000u);
  RandomSource own;
  own.seed(42);
  for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], own.next_unit()) << "value " << i;
}

TEST(Screensaver, EachDisplayRunsAtTheStepRateTheMenuGivesIt) {
  std::vector<double> menu_rates;
  for (int entry = 0; entry < 5; ++entry) {
    std::string keys;
    for (int i = 0; i < entry; ++i) keys += std::to_string(20 * (i + 1)) + ":down,";
    keys += std::to_string(20 * (entry + 1)) + ":enter," + std::to_string(20 * (entry + 1) + 40) + ":esc";
    RateNotingHost replay(parse_key_list(keys));
    auto con = std::make_unique<Console>(replay);
    ProgramValues program = initial_program_values();
    run_menu(*con, program);
    ASSERT_EQ(replay.rates.size(), 2u) << entry;
    EXPECT_EQ(replay.rates[1], 0);
    menu_rates.push_back(replay.rates[0]);
    menu_rates.push_back(0);
  }
  const SaverRun run = run_saver(1, 560, 1);
  ASSERT_GE(run.rates.size(), menu_rates.size());
  EXPECT_EQ(std::vector<double>(run.rates.begin(), run.rates.begin() + 10), menu_rates);
}

}  // namespace
}  // namespace novalik
