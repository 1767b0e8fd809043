// The screensaver on the replay host: the key typist alone, then the round of displays it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/keys.hpp"
#include "core/paced_loop.hpp"
#include "core/pacer.hpp"
#include "core/random.hpp"
#include "core/screen_title.hpp"
#include "core/trace.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "scenario.hpp"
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
  bool before_first_frame;  // typed before the real host was polled at all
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
    if (!key.empty()) typed.push_back({static_cast<double>(replay.polls()) * tick_s, key, replay.polls() == 0});
  }
  return typed;
}

// The keys typed after the warm-up presses.
std::vector<TypedKey> after_warm_up(std::vector<TypedKey> typed) {
  std::size_t n = 0;
  while (n < typed.size() && typed[n].before_first_frame) ++n;
  typed.erase(typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(n));
  return typed;
}

const std::vector<std::string_view> arrows{key_up, key_down, key_left, key_right};
const std::vector<std::string_view> all_six{key_up, key_down, key_left, key_right, key_full_stop, key_space};

TEST(ScreensaverTypist, ChangesASettingEveryFewSecondsThenLeavesAtTheEndOfTheCycle) {
  const double cycle_s = 600;
  const auto typed = after_warm_up(type_keys(36000, cycle_s, all_six, 60000 + 3 + ScreensaverHost::max_warm_up));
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

TEST(ScreensaverTypist, AFewPressesOtherThanFewerComeBeforeTheFirstFrame) {
  std::set<std::size_t> counts;
  std::set<std::string> used;
  for (int seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const auto typed = type_keys(36000, 30, all_six, 700, seed);
    std::size_t warm_ups = 0;
    while (warm_ups < typed.size() && typed[warm_ups].before_first_frame) used.insert(typed[warm_ups++].key);
    EXPECT_GE(warm_ups, static_cast<std::size_t>(ScreensaverHost::min_warm_up));
    EXPECT_LE(warm_ups, static_cast<std::size_t>(ScreensaverHost::max_warm_up));
    counts.insert(warm_ups);
    // Then the display shows for a while before the first change.
    ASSERT_LT(warm_ups, typed.size());
    EXPECT_GE(typed[warm_ups].at_s, ScreensaverHost::min_change_s - tick_s);
  }
  EXPECT_EQ(counts.size(), static_cast<std::size_t>(ScreensaverHost::max_warm_up - ScreensaverHost::min_warm_up + 1));
  // "Fewer" would thin the field the cycle opens on; every other key varies a setting.
  EXPECT_EQ(used,
            (std::set<std::string>{std::string(key_up), std::string(key_down), std::string(key_right), ".", " "}));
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
    const auto typed = after_warm_up(type_keys(start, 8, arrows, 1000));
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
SaverRun run_saver(const ScreensaverSettings& settings, long long max_polls, double seed) {
  RateNotingHost replay({}, 36000, tick_s, max_polls);
  std::ostringstream trace;
  EXPECT_THROW(run_screensaver(replay, settings, seed, &trace), RunEnded);
  // The screensaver hides the readouts of its own console only: a display entered afterwards
  // shows its setting as ever.
  ReplayOptions after;
  after.run = "rotatie";
  after.keys = parse_key_list("1:right");
  after.max_polls = 3;
  after.trace = true;
  std::ostringstream after_trace;
  run_replay(after, &after_trace);
  EXPECT_NE(after_trace.str().find("print_number_field"), std::string::npos)
      << "the readouts show again after the screensaver";
  SaverRun run;
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  run.rates = replay.rates;
  return run;
}

SaverRun run_saver(double cycle_s, long long max_polls, double seed) {
  ScreensaverSettings settings;
  settings.cycle_s = cycle_s;
  return run_saver(settings, max_polls, seed);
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

// The keys a display read in its segment, by its own poll count, as the runner's key list.
struct SegmentKeys {
  std::string list;
  long long polls = 0;
  int typed = 0;
  int warm_ups = 0;  // presses at the display's first polls, one a poll
  std::string last;
};

SegmentKeys keys_of(const Segment& segment) {
  SegmentKeys keys;
  bool warming = true;
  for (const std::string& line : segment.lines) {
    if (line.rfind("poll_key -> ", 0) != 0) continue;
    ++keys.polls;
    if (line == "poll_key -> \"\"") {
      warming = false;
      continue;
    }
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
    EXPECT_TRUE(key_names.count(text)) << line;
    if (!key_names.count(text)) continue;
    keys.list += (keys.list.empty() ? "" : ",") + std::to_string(keys.polls) + ":" + key_names.at(text);
    keys.last = text;
    ++keys.typed;
    if (warming) ++keys.warm_ups;
  }
  return keys;
}

// The trace of display `name` run alone, readouts hidden, with the segment's keys and random
// values, without its end line.
std::vector<std::string> alone_trace(const std::string& name, const Segment& segment) {
  testing::Script alone;
  alone.run = name;
  alone.random = random_values(segment.lines);
  alone.keys = parse_key_list(keys_of(segment).list);
  alone.trace = true;
  alone.hide_readouts = true;
  std::ostringstream trace;
  const ReplayResult result = testing::run_script(alone, &trace);
  std::vector<std::string> lines;
  if (result.end != "returned") return lines;
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines.pop_back();  // "end returned"
  return lines;
}

// The display whose run alone gives the segment's trace, or "".
std::string display_of(const Segment& segment) {
  for (const Display& d : display_table) {
    if (alone_trace(std::string(d.name), segment) == segment.lines) return std::string(d.name);
  }
  return "";
}

TEST(Screensaver, EachDisplayRunsItsCycleExactlyAsOnItsOwnWithTheKeysTyped) {
  const double cycle_s = 12;
  const auto cycle_polls = static_cast<long long>(cycle_s / tick_s);
  // A cycle for every display, and the first again.
  std::vector<std::string> names;
  for (const Display& d : display_table) names.emplace_back(d.name);
  names.push_back(names.front());
  const auto cycles = static_cast<long long>(names.size());
  const SaverRun run = run_saver(cycle_s, cycles * cycle_polls + 60, 7);
  const std::vector<Segment> segments = segments_of(run.lines);
  ASSERT_EQ(segments.size(), names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Segment& segment = segments[i];
    const SegmentKeys keys = keys_of(segment);
    EXPECT_EQ(keys.last, key_escape);
    // The warm-up presses take no time; the cycle is the display's own polls.
    EXPECT_GE(keys.warm_ups, ScreensaverHost::min_warm_up);
    EXPECT_LE(keys.warm_ups, ScreensaverHost::max_warm_up);
    EXPECT_EQ(keys.polls - keys.warm_ups, cycle_polls) << "polls in the cycle";
    EXPECT_GE(keys.typed - keys.warm_ups, 3) << "a few setting changes, then Escape";
    // No readout: nothing printed, and the clock is never read for one.
    for (const std::string& line : segment.lines) {
      ASSERT_NE(line.rfind("print_number_field", 0), 0u) << line;
      ASSERT_NE(line.rfind("clock_seconds", 0), 0u) << line;
    }
    const std::vector<std::string> expected = alone_trace(names[i], segment);
    ASSERT_EQ(segment.lines.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(segment.lines[k], expected[k]) << "line " << k;
  }
}

TEST(Screensaver, OnlyTheChosenDisplaysTakePartInMenuOrderOrShuffled) {
  ScreensaverSettings settings;
  settings.cycle_s = 0.5;
  for (const char* name : {"flonkering", "rotatie", "cockpit"}) settings.displays.push_back(find_display(name));
  const long long cycle_polls = 50;
  {
    const SaverRun run = run_saver(settings, 7 * cycle_polls + 20, 3);
    const std::vector<Segment> segments = segments_of(run.lines);
    ASSERT_GE(segments.size(), 7u);
    const std::array<std::string, 3> order{"flonkering", "rotatie", "cockpit"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(display_of(segments[i]), order[i % 3]) << "segment " << i;
  }
  settings.shuffle = true;
  const SaverRun run = run_saver(settings, 12 * cycle_polls + 20, 3);
  const std::vector<Segment> segments = segments_of(run.lines);
  ASSERT_GE(segments.size(), 12u);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < 12; ++i) shown.push_back(display_of(segments[i]));
  int in_menu_order = 0;
  for (std::size_t round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const std::vector<std::string> names(shown.begin() + static_cast<std::ptrdiff_t>(3 * round),
                                         shown.begin() + static_cast<std::ptrdiff_t>(3 * round + 3));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"flonkering", "rotatie", "cockpit"}));
    in_menu_order += names == std::vector<std::string>{"flonkering", "rotatie", "cockpit"};
  }
  EXPECT_LT(in_menu_order, 4) << "four rounds in menu order";
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "twice in a row at " << i;
}

TEST(Screensaver, ADisplayGivenStartSettingsOpensOnThemWhileTheOthersKeepTheirWarmUpPresses) {
  // Two complementary choices, so every display is seen both with and without start settings,
  // and a flag alone counts as much as a number.
  DisplayStarts first;
  first.choose("rotatie", "trails", 1);
  first.choose("cockpit", "stars", 100);
  DisplayStarts second;
  second.choose("bolletjes", "radius", 20);
  second.choose("flonkering", "twinkles", 10);
  second.choose("zijraam", "frame", 1);
  const std::array<std::string, 5> names{"bolletjes", "flonkering", "rotatie", "zijraam", "cockpit"};
  const std::array<std::pair<DisplayStarts, std::set<std::string>>, 2> cases{
      {{first, {"rotatie", "cockpit"}}, {second, {"bolletjes", "flonkering", "zijraam"}}}};
  for (const auto& [starts, skipping] : cases) {
    ScreensaverSettings settings;
    settings.cycle_s = 6;
    settings.starts = starts;
    const SaverRun run = run_saver(settings, 5 * 600 + 60, 11);
    const std::vector<Segment> segments = segments_of(run.lines);
    ASSERT_GE(segments.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      const SegmentKeys keys = keys_of(segments[i]);
      if (skipping.count(names[i]) != 0) {
        EXPECT_EQ(keys.warm_ups, 0);
      } else {
        EXPECT_GE(keys.warm_ups, ScreensaverHost::min_warm_up);
        EXPECT_LE(keys.warm_ups, ScreensaverHost::max_warm_up);
      }
      // Either way the settings still change every few seconds, then Escape.
      EXPECT_GE(keys.typed - keys.warm_ups, 2);
      EXPECT_EQ(keys.last, key_escape);
    }
  }
}

TEST(Screensaver, AShuffledRoundNeverRepeatsTheDisplayBeforeIt) {
  RandomSource random;
  random.seed(5);
  std::vector<const Display*> all;
  for (const Display& d : display_table) all.push_back(&d);
  std::map<const Display*, int> openers;
  for (int round = 0; round < 300; ++round) {
    const Display* previous = all[static_cast<std::size_t>(round) % all.size()];
    std::vector<const Display*> order = shuffled_round(all, random, previous);
    EXPECT_NE(order.front(), previous);
    ++openers[order.front()];
    std::sort(order.begin(), order.end());
    std::vector<const Display*> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted) << "a round of each display once";
  }
  EXPECT_EQ(openers.size(), all.size());
  // Two displays alternate; one alone repeats, as it must.
  const std::vector<const Display*> two{all[0], all[1]};
  EXPECT_EQ(shuffled_round(two, random, all[0]).front(), all[1]);
  EXPECT_EQ(shuffled_round({all[2]}, random, all[2]).front(), all[2]);
}

TEST(Screensaver, TheDisplaysDrawTheirRandomValuesUndisturbedByTheTypist) {
  const SaverRun run = run_saver(5, 2600, 42);
  const std::vector<float> drawn = random_values(run.lines);
  ASSERT_GT(drawn.size(), 4000u);
  RandomSource own;
  own.seed(42);
  for (std::size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], own.next_unit()) << "value " << i;
}

// A window host on a clock of its own: its paced waits sleep to their deadline at once, each
// step costs a millisecond, and each display's entry is noted with the clock's time.
class SleepingHost : public PacedHost<TimerPacer> {
 public:
  explicit SleepingHost(double speed) : PacedHost(speed, false) {}
  float clock_seconds() override { return static_cast<float>(36000 + now); }
  void show_screen(const ScreenShown& screen) override {
    shown.push_back({now, std::string(screen.name)});
    titles.push_back(screen_title(screen));
    if (shown.size() == 4) throw Terminated{};
  }
  double now = 0;
  std::vector<std::pair<double, std::string>> shown;
  std::vector<std::string> titles;

 protected:
  double now_s() override { return now; }
  bool pump(KeyBuffer& /*keys*/) override { return false; }
  bool present(Framebuffer& /*screen*/) override { return true; }
  bool wait_paced(double deadline_s, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    now = std::max(now, deadline_s);
    return false;
  }
  bool wait_input(KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override { return false; }
  void start_tune(const std::vector<Tone>& /*tones*/) override {}
  void wait_tune(double /*deadline_s*/, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {}
  void stepped() override { now += 0.001; }
};

TEST(Screensaver, EachDisplayGivesWayAfterItsCycleOnTheClockAtAnySpeed) {
  // From a step a minute to a hundred times the usual rate; a step at the slowest lasts weeks.
  for (const double speed : {1e-6, 0.002, 0.25, 1.0, 100.0}) {
    SCOPED_TRACE(speed);
    SleepingHost host(speed);
    ScreensaverSettings settings;
    settings.cycle_s = 1.5;
    try {
      run_screensaver(host, settings, 1);
    } catch (const Terminated&) {
    }
    ASSERT_EQ(host.shown.size(), 4u);
    EXPECT_EQ(host.shown[1].second, "flonkering");
    for (std::size_t i = 1; i < host.shown.size(); ++i) {
      const double lasted = host.shown[i].first - host.shown[i - 1].first;
      // The clock reads in hundredths, and the display ends at its next step.
      EXPECT_GE(lasted, settings.cycle_s - 0.011) << host.shown[i - 1].second;
      EXPECT_LE(lasted, settings.cycle_s + 0.03) << host.shown[i - 1].second;
    }
  }
}

TEST(ScreensaverTypist, ChangesASettingEveryFewSecondsOfTheClockHoweverLongAStepLasts) {
  for (const double speed : {1e-6, 0.002, 1.0}) {
    SCOPED_TRACE(speed);
    SleepingHost host(speed);
    host.set_step_rate(60);
    ScreensaverHost saver(host, 20);
    saver.seed(3);
    saver.begin_display(arrows, false);
    KeyBuffer buffer;
    Framebuffer screen;
    std::vector<double> changes;
    while (host.now < 30) {
      saver.poll(buffer, screen);
      const std::string key = buffer.pop();
      if (key == key_escape) break;
      if (!key.empty()) changes.push_back(host.now);
    }
    EXPECT_NEAR(host.now, 20, 0.03) << "the end of the cycle";
    ASSERT_GE(changes.size(), 4u);
    double before = 0;
    for (const double at : changes) {
      EXPECT_GE(at - before, ScreensaverHost::min_change_s - 0.011);
      EXPECT_LE(at - before, ScreensaverHost::max_change_s + 0.03);
      before = at;
    }
  }
}

TEST(Screensaver, ItsWindowIsTitledWithTheDisplayAndWhatEndsItInTheProgramsLanguage) {
  const std::pair<const char*, std::vector<std::string>> rows[] = {
      {"nl", {"NOVALIK · Bolletjes · toets: stoppen", "NOVALIK · Flonkering · toets: stoppen"}},
      {"en", {"NOVALIK · Bolletjes · any key: stop", "NOVALIK · Flonkering · any key: stop"}},
  };
  for (const auto& [code, titles] : rows) {
    SleepingHost host(1);
    ScreensaverSettings settings;
    settings.cycle_s = 0.1;
    settings.lang = lang_named(code).value();
    try {
      run_screensaver(host, settings, 1);
    } catch (const Terminated&) {
    }
    ASSERT_GE(host.titles.size(), 2u) << code;
    EXPECT_EQ(std::vector<std::string>(host.titles.begin(), host.titles.begin() + 2), titles) << code;
  }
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
