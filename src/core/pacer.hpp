// Step deadlines and when to present, as pure rules over a clock the host reads.
#pragma once

namespace novalik {

// A stall longer than this (a slow step, a dragged window, a hidden tab) is not caught up
// in a burst: the steps after it run at the rate again from where it ended.
inline constexpr double max_step_lag_s = 0.1;

// What a paced host does after a step: show the screen or not, then wait until a time.
struct PaceDecision {
  bool present = false;
  double wait_until_s = 0;  // no wait when this is not after now
};

// Absolute step deadlines, so a rate holds on average however each wait oversleeps.
class StepDeadline {
 public:
  // Steps a second from now on; 0 or less: unpaced. Restarts the deadlines.
  void set_rate(double steps_per_second);
  // After any other wait (a key, a tune), the next step starts the deadlines afresh.
  void restart() { started_ = false; }
  bool paced() const { return rate_ > 0; }
  bool started() const { return started_; }
  // The deadline of the step that follows the one ending at `now_s`; only while paced.
  double advance(double now_s);

 private:
  double rate_ = 0;
  bool started_ = false;
  double due_s_ = 0;
};

// A host that sleeps on its own timer: it presents at most once a refresh, on its own frame
// clock, and sleeps until both the next step and the next refresh are due.
class TimerPacer {
 public:
  // A paced step that wakes this close before a refresh still presents at it.
  static constexpr double frame_slack_s = 0.001;

  explicit TimerPacer(double refresh_s = 1.0 / 60) : refresh_s_(refresh_s) {}
  void set_rate(double steps_per_second) { deadline_.set_rate(steps_per_second); }
  void restart() { deadline_.restart(); }
  bool paced() const { return deadline_.paced(); }
  // Every present, in a poll or not, ending at `at_s`.
  void presented(double at_s) { last_present_s_ = at_s; }
  // Its own timer tells the frames: a wait teaches it nothing, and a paced wait sleeps to its
  // deadline in one go.
  bool paced_wait_ended(double /*at_s*/, double /*until_s*/) { return false; }
  void waited(double /*at_s*/) {}
  // One step has ended at `now_s`. Unpaced: present once a refresh has passed since the last
  // present, and never wait.
  PaceDecision poll(double now_s);

 private:
  void take_frame(double now_s);

  double refresh_s_;
  StepDeadline deadline_;
  double next_frame_s_ = 0;
  double last_present_s_ = -1;
};

// A host whose waits end only at the page's frames: every step due before the middle of the
// coming frame runs in this one, and a busy loop still yields a frame now and then.
class FramePacer {
 public:
  // An unpaced or slow loop still gives the page a frame this often, so it never freezes.
  static constexpr double max_busy_s = 0.05;

  void set_rate(double steps_per_second) { deadline_.set_rate(steps_per_second); }
  // A wait other than a frame's: the next frame wait starts the refresh measure afresh.
  void restart() {
    deadline_.restart();
    last_frame_s_ = -1;
  }
  bool paced() const { return deadline_.paced(); }
  // Refines the refresh interval from the time between two consecutive frames.
  void frame_seen(double interval_s);
  double frame_s() const { return frame_s_; }
  // One step has ended at `now_s`; the page last had its turn at `last_yield_s`. A present
  // comes with a wait for at least one frame, and for more while they end before
  // `wait_until_s`.
  PaceDecision poll(double now_s, double last_yield_s);
  // The same, the page's turn being the last wait's end.
  PaceDecision poll(double now_s) { return poll(now_s, last_yield_s_); }
  // The page shows what was presented at its frame; nothing to note here.
  void presented(double /*at_s*/) {}
  // A paced wait ended at the page's frame at `at_s`; true while another frame ends before
  // `until_s`, so the wait goes on.
  bool paced_wait_ended(double at_s, double until_s);
  // A wait (a key, a tune) gave the page its turn until `at_s`.
  void waited(double at_s) { last_yield_s_ = at_s; }

 private:
  StepDeadline deadline_;
  double last_yield_s_ = 0;
  double last_frame_s_ = -1;  // when the last frame wait ended; -1 after any other wait
  double frame_s_ = 1.0 / 60;
};

}  // namespace novalik
