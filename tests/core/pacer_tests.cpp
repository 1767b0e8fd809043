// Pacing on a fake clock: step deadlines, stalls, and when each kind of host presents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/paced_loop.hpp"
#include "core/pacer.hpp"

namespace novalik {
namespace {

constexpr double refresh_s = 1.0 / 60;

// A loop that spends `step_cost_s` on each step, and `stall_s` more once at `stall_at_s`.
struct Loop {
  const char* name;
  double rate;
  double step_cost_s;
  double stall_at_s = -1;
  double stall_s = 0;
};

struct Rates {
  double steps_per_s = 0;
  double presents_per_s = 0;
  double looks_per_s = 0;  // waits, each of which looks at the input
};

double add_step(const Loop& loop, double now, bool& stalled) {
  now += loop.step_cost_s;
  if (!stalled && loop.stall_at_s >= 0 && now >= loop.stall_at_s) {
    stalled = true;
    now += loop.stall_s;
  }
  return now;
}

// A host's I/O on a fake clock, counting what the shared loop asks of it.
class FakeIo : public HostIo {
 public:
  double now = 0;
  int presents = 0;
  int looks = 0;
  int waits = 0;
  int wakes = 0;
  std::vector<std::string> calls;  // outside paced steps only

  double now_s() override { return now; }
  bool pump(KeyBuffer& /*keys*/) override {
    calls.emplace_back("pump");
    return false;
  }
  bool present(Framebuffer& /*screen*/) override {
    ++presents;
    return true;
  }
  bool wait_input(KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    calls.emplace_back("input");
    now += 1;
    return ++wakes == 3;  // a key at the third wake
  }
  void start_tune(const std::vector<Tone>& /*tones*/) override { calls.emplace_back("tune"); }
  void wait_tune(double deadline_s, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    calls.push_back("tune until " + std::to_string(deadline_s));
    now = deadline_s;
  }
};

// The window host: its sleeps end at their deadline, its screen always has changes.
class TimerIo : public FakeIo {
 public:
  bool wait_paced(double deadline_s, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    ++waits;
    now = std::max(now, deadline_s);
    return false;
  }
};

// The page: each wait ends at the next frame, and frames come at whole multiples of the refresh.
class FrameIo : public FakeIo {
 public:
  explicit FrameIo(double frame_s = refresh_s) : frame_s_(frame_s) {}
  bool wait_paced(double /*deadline_s*/, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    ++waits;
    now = (std::floor(now / frame_s_ + 1e-9) + 1) * frame_s_;
    return false;
  }

 private:
  double frame_s_;
};

// A look at the input is one paced wait of the loop, however many frames it spans.
template <class Pacer>
Rates run_loop(const Loop& loop, double run_s, FakeIo& io, PacedLoop<Pacer>& paced) {
  paced.set_step_rate(loop.rate);
  KeyBuffer keys;
  auto screen = std::make_unique<Framebuffer>();
  bool stalled = false;
  int steps = 0;
  while (io.now < run_s) {
    io.now = add_step(loop, io.now, stalled);
    ++steps;
    const int waits = io.waits;
    paced.step(keys, *screen);
    if (io.waits > waits) ++io.looks;
  }
  return {steps / io.now, io.presents / io.now, io.looks / io.now};
}

Rates run_on_timer(const Loop& loop, double run_s, double speed = 1) {
  TimerIo io;
  PacedLoop<TimerPacer> paced(io, speed);
  paced.pacer() = TimerPacer(refresh_s);
  return run_loop(loop, run_s, io, paced);
}

Rates run_on_frames(const Loop& loop, double run_s, double speed = 1) {
  FrameIo io;
  PacedLoop<FramePacer> paced(io, speed);
  return run_loop(loop, run_s, io, paced);
}

bool near(double actual, double expected) { return std::abs(actual - expected) <= 0.02 * expected; }

TEST(PacerTest, BothHostsHoldTheRateAndPresentAsTheirRulesSay) {
  constexpr double run_s = 2;
  struct Row {
    Loop loop;
    Rates timer;   // what the window host should reach
    Rates frames;  // what the page should reach
  };
  const Row rows[] = {
      {{"60 steps over 60 Hz", 60, 0.001}, {60, 60}, {60, 60}},
      {{"500 steps over 60 Hz", 500, 0.0001}, {500, 60}, {500, 60}},
      // A stall within the lag is caught up: every step of the run is still taken. No frame
      // shows during a stall, so either way the refreshes it covered are not presented.
      {{"50 ms stall", 60, 0.001, 1.0, 0.05}, {60, 60 * (run_s - 0.05) / run_s}, {60, 60 * (run_s - 0.05) / run_s}},
      // A longer one is not: the steps it covered are lost, and the rate resumes after it.
      {{"300 ms stall", 60, 0.001, 1.0, 0.3},
       {60 * (run_s - 0.3) / run_s, 60 * (run_s - 0.3) / run_s},
       {60 * (run_s - 0.3) / run_s, 60 * (run_s - 0.3) / run_s}},
      // Too slow for its rate: the window shows a step once a whole refresh has been missed,
      // the page once the loop has kept it busy for 50 ms, and then waits for the next frame.
      {{"40 ms steps", 60, 0.04}, {25, 25}, {24, 12}},
      {{"20 ms steps", 60, 0.02}, {50, 25}, {45, 15}},
      // Unpaced: the window shows once a refresh (24 steps of 0.7 ms), the page after 72
      // steps (50.4 ms) at the 4th frame.
      {{"unpaced", 0, 0.0007}, {1000 / 0.7, 1000 / (24 * 0.7)}, {72 * 15, 15}},
  };
  for (const Row& row : rows) {
    const Rates timer = run_on_timer(row.loop, run_s);
    EXPECT_TRUE(near(timer.steps_per_s, row.timer.steps_per_s)) << row.loop.name << ": " << timer.steps_per_s;
    EXPECT_TRUE(near(timer.presents_per_s, row.timer.presents_per_s)) << row.loop.name << ": " << timer.presents_per_s;
    const Rates frames = run_on_frames(row.loop, run_s);
    EXPECT_TRUE(near(frames.steps_per_s, row.frames.steps_per_s)) << row.loop.name << ": " << frames.steps_per_s;
    EXPECT_TRUE(near(frames.presents_per_s, row.frames.presents_per_s))
        << row.loop.name << ": " << frames.presents_per_s;
  }
}

// Input is looked at in the wait after a present, so once a frame however many steps it holds.
TEST(PacedLoopTest, BothHostsLookAtTheInputOnceAFrame) {
  const Loop loops[] = {{"60 steps", 60, 0.001}, {"500 steps", 500, 0.0001}, {"unpaced", 0, 0.0007}};
  for (const Loop& loop : loops) {
    const Rates timer = run_on_timer(loop, 2);
    EXPECT_TRUE(near(timer.looks_per_s, timer.presents_per_s)) << loop.name << ": " << timer.looks_per_s;
    const Rates frames = run_on_frames(loop, 2);
    EXPECT_TRUE(near(frames.looks_per_s, frames.presents_per_s)) << loop.name << ": " << frames.looks_per_s;
  }
}

// The speed factor is the loop's: it multiplies every rate the program asks for, on both hosts.
TEST(PacedLoopTest, TheSpeedMultipliesTheStepRate) {
  for (const double speed : {0.5, 2.0}) {
    const Loop loop{"30 steps", 30, 0.0001};
    EXPECT_TRUE(near(run_on_timer(loop, 4, speed).steps_per_s, 30 * speed)) << speed;
    EXPECT_TRUE(near(run_on_frames(loop, 4, speed).steps_per_s, 30 * speed)) << speed;
  }
}

// The page's refresh is learnt from the frames the loop's waits end at, so a 120 Hz page runs
// a 120-step loop one step a frame rather than every other frame.
TEST(PacedLoopTest, ThePageLearnsItsRefreshFromThePacedWaits) {
  FrameIo io(1.0 / 120);
  PacedLoop<FramePacer> paced(io, 1);
  const Rates rates = run_loop(Loop{"120 steps", 120, 0.0001}, 2, io, paced);
  EXPECT_NEAR(paced.pacer().frame_s(), 1.0 / 120, 1e-6);
  EXPECT_TRUE(near(rates.presents_per_s, 120)) << rates.presents_per_s;
}

// A key wait and a tune show the screen first, and the next paced step starts afresh.
TEST(PacedLoopTest, WaitsOtherThanPacingsShowTheScreenThenRestartThePace) {
  TimerIo io;
  PacedLoop<TimerPacer> paced(io, 1);
  paced.pacer() = TimerPacer(refresh_s);
  KeyBuffer keys;
  auto screen = std::make_unique<Framebuffer>();
  paced.set_step_rate(60);
  io.now = 10;
  paced.step(keys, *screen);  // the deadlines start at 10
  paced.wait_key(keys, *screen);
  EXPECT_EQ(io.calls, (std::vector<std::string>{"pump", "input", "input", "input"}));
  EXPECT_EQ(io.presents, 2);
  const double woke_s = 10 + 1.0 / 60 + 3;
  EXPECT_DOUBLE_EQ(io.now, woke_s);
  // Had the pace not restarted, the steps due in the 3 s of the wait would be run at once.
  paced.step(keys, *screen);
  EXPECT_DOUBLE_EQ(io.now, woke_s + 1.0 / 60);

  io.calls.clear();
  const std::vector<Tone> tune = {{440, 0.25, 0.2}, {0, 0.5, 0}};
  paced.play_tune(tune, keys, *screen);
  EXPECT_EQ(io.calls,
            (std::vector<std::string>{"pump", "tune", "tune until " + std::to_string(woke_s + 1.0 / 60 + 0.75)}));
  EXPECT_EQ(io.presents, 4);
}

TEST(PacerTest, AStepDeadlineCatchesUpALagOfUpToATenthOfASecond) {
  struct Row {
    double behind_s;
    bool caught_up;
  };
  for (const Row row : {Row{0.05, true}, Row{0.099, true}, Row{0.101, false}, Row{0.3, false}}) {
    StepDeadline deadline;
    deadline.set_rate(100);
    ASSERT_DOUBLE_EQ(deadline.advance(10), 10.01);
    // A step ends when the deadline of the next one, 10.02, is already `behind_s` past.
    const double now = 10.02 + row.behind_s;
    const double due = deadline.advance(now);
    if (row.caught_up) {
      EXPECT_DOUBLE_EQ(due, 10.02) << row.behind_s;
    } else {
      EXPECT_DOUBLE_EQ(due, now) << row.behind_s;
    }
  }
}

TEST(PacerTest, TheWindowSleepsToTheLaterOfTheStepAndTheNextRefresh) {
  TimerPacer fast(refresh_s);
  fast.set_rate(500);
  const PaceDecision first = fast.poll(5);
  EXPECT_TRUE(first.present);
  EXPECT_DOUBLE_EQ(first.wait_until_s, 5 + refresh_s);
  // The steps due before that refresh run at once, without presenting.
  for (int i = 0; i < 7; ++i) {
    const PaceDecision d = fast.poll(5 + refresh_s + i * 1e-5);
    EXPECT_FALSE(d.present) << i;
    EXPECT_LE(d.wait_until_s, 5 + refresh_s + i * 1e-5) << i;
  }

  TimerPacer slow(refresh_s);
  slow.set_rate(25);
  EXPECT_DOUBLE_EQ(slow.poll(5).wait_until_s, 5.04);
}

TEST(PacerTest, AStepWakingWithinAMillisecondOfARefreshStillPresentsAtIt) {
  struct Row {
    double before_refresh_s;
    bool presents;
  };
  for (const Row row : {Row{0.0005, true}, Row{0.00099, true}, Row{0.0015, false}, Row{0.005, false}}) {
    TimerPacer pacer(refresh_s);
    pacer.set_rate(120);
    ASSERT_TRUE(pacer.poll(0).present);  // the next refresh is now at 1/60
    const PaceDecision d = pacer.poll(refresh_s - row.before_refresh_s);
    EXPECT_EQ(d.present, row.presents) << row.before_refresh_s;
    // Presenting takes that refresh, so the wait runs to the one after; else to this one.
    EXPECT_DOUBLE_EQ(d.wait_until_s, row.presents ? 2 * refresh_s : refresh_s) << row.before_refresh_s;
  }
}

TEST(PacerTest, ARestartAfterAWaitStartsTheDeadlinesFromThen) {
  TimerPacer timer(refresh_s);
  timer.set_rate(60);
  timer.poll(0);
  // 60 ms after its deadline, within the lag, a step would run at once, catching up ...
  TimerPacer behind = timer;
  EXPECT_LE(behind.poll(refresh_s + 0.06).wait_until_s, refresh_s + 0.06);
  // ... but after a key wait it starts afresh: a present now, the next step a full step later.
  timer.restart();
  const PaceDecision d = timer.poll(refresh_s + 0.06);
  EXPECT_TRUE(d.present);
  EXPECT_DOUBLE_EQ(d.wait_until_s, 2 * refresh_s + 0.06);

  FramePacer page;
  page.set_rate(60);
  page.poll(0, 0);
  page.restart();
  const PaceDecision p = page.poll(0.06, 0.059);
  EXPECT_TRUE(p.present);
  EXPECT_DOUBLE_EQ(p.wait_until_s, 0.06 + refresh_s / 2);
}

TEST(PacerTest, ThePageRunsEveryStepDueBeforeTheMiddleOfTheComingFrameAtOnce) {
  FramePacer page;
  page.set_rate(100);
  ASSERT_TRUE(page.poll(0, 0).present);
  // At 0.017, just after a frame, the step due at 0.02 comes before the middle of the coming
  // frame (0.025): it runs at once ...
  EXPECT_FALSE(page.poll(0.017, refresh_s).present);
  // ... the one due at 0.03 does not: present, then frames until half a frame before it.
  const PaceDecision d = page.poll(0.018, refresh_s);
  EXPECT_TRUE(d.present);
  EXPECT_NEAR(d.wait_until_s, 0.03 - refresh_s / 2, 1e-12);

  // A loop that keeps the page busy for 50 ms yields a frame even with steps due.
  FramePacer busy;
  busy.set_rate(1000);
  EXPECT_FALSE(busy.poll(0.049, 0).present);
  EXPECT_TRUE(busy.poll(0.05, 0).present);
}

TEST(PacerTest, ThePageMeasuresItsRefreshFromConsecutiveFramesAndIgnoresStalls) {
  FramePacer page;
  page.frame_seen(1.0 / 120);  // one frame moves the estimate an eighth of the way
  EXPECT_DOUBLE_EQ(page.frame_s(), 1.0 / 60 + (1.0 / 120 - 1.0 / 60) / 8);
  for (int i = 0; i < 100; ++i) page.frame_seen(1.0 / 120);
  EXPECT_NEAR(page.frame_s(), 1.0 / 120, 1e-6);
  const double measured = page.frame_s();
  page.frame_seen(0.2);    // a hidden tab
  page.frame_seen(0.002);  // two callbacks close together
  EXPECT_EQ(page.frame_s(), measured);
  // At 120 Hz a 60-step loop runs a step every second frame: half a frame is now 1/240 s.
  page.set_rate(60);
  EXPECT_NEAR(page.poll(1, 1).wait_until_s, 1 + 1.0 / 60 - 1.0 / 240, 1e-6);
}

}  // namespace
}  // namespace novalik
