// Step deadlines and when to present, as pure rules over a clock the host reads.
#include "core/pacer.hpp"

#include <algorithm>

namespace novalik {

void StepDeadline::set_rate(double steps_per_second) {
  rate_ = steps_per_second;
  started_ = false;
}

double StepDeadline::advance(double now_s) {
  if (!started_) {
    started_ = true;
    due_s_ = now_s;
  }
  due_s_ += 1.0 / rate_;
  if (due_s_ < now_s - max_step_lag_s) due_s_ = now_s;
  return due_s_;
}

void TimerPacer::take_frame(double now_s) {
  next_frame_s_ += refresh_s_;
  if (next_frame_s_ <= now_s) next_frame_s_ = now_s + refresh_s_;
}

PaceDecision TimerPacer::poll(double now_s) {
  if (!deadline_.paced()) return {now_s - last_present_s_ >= refresh_s_, now_s};
  if (!deadline_.started()) next_frame_s_ = now_s;
  const double due_s = deadline_.advance(now_s);
  if (due_s <= now_s) {
    // Still due: the next step runs at once. A loop too slow for its rate still shows.
    const bool late = now_s >= next_frame_s_ + refresh_s_;
    if (late) take_frame(now_s);
    return {late, now_s};
  }
  const bool present = now_s + frame_slack_s >= next_frame_s_;
  if (present) take_frame(now_s);
  return {present, std::max(due_s, next_frame_s_)};
}

void FramePacer::frame_seen(double interval_s) {
  // Gaps outside this band are stalls or stray callbacks, not the refresh.
  if (interval_s > 0.003 && interval_s < 0.05) frame_s_ += (interval_s - frame_s_) / 8;
}

bool FramePacer::paced_wait_ended(double at_s, double until_s) {
  // Consecutive frames tell the page's refresh interval (60, 120, 144 Hz ...).
  if (last_frame_s_ >= 0) frame_seen(at_s - last_frame_s_);
  last_frame_s_ = at_s;
  last_yield_s_ = at_s;
  return at_s < until_s;
}

PaceDecision FramePacer::poll(double now_s, double last_yield_s) {
  const bool busy = now_s - last_yield_s >= max_busy_s;
  if (!deadline_.paced()) return {busy, now_s};
  const double due_s = deadline_.advance(now_s);
  const double half_frame_s = frame_s_ / 2;
  if (due_s <= now_s + half_frame_s && !busy) return {false, now_s};
  return {true, due_s - half_frame_s};
}

}  // namespace novalik
