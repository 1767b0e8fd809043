// The loop every interactive host shares: take input, present, hold the pace, wait. A host
// supplies only its own I/O (a clock, input, a picture, sound, a way to sleep); the loop keeps
// the pacer, the speed factor and the present timings.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "core/framebuffer.hpp"
#include "core/host.hpp"
#include "core/keys.hpp"
#include "core/music.hpp"
#include "core/pacer.hpp"
#include "core/present_stats.hpp"

namespace novalik {

// A host's own I/O, as the shared loop drives it.
class HostIo {
 public:
  virtual ~HostIo() = default;

  virtual double now_s() = 0;
  // Delivers the input already waiting, never blocking; true when a key arrived.
  virtual bool pump(KeyBuffer& keys) = 0;
  // Shows what changed on `screen` (all of it when the host must redraw) and takes its changes;
  // false when nothing could be shown.
  virtual bool present(Framebuffer& screen) = 0;
  // A paced wait after a step: looks at the input at least once, then sleeps until
  // `deadline_s`, or only until the page's next frame where frames end every wait; a key ends
  // it at once. True when a key arrived.
  virtual bool wait_paced(double deadline_s, KeyBuffer& keys, Framebuffer& screen) = 0;
  // Sleeps until input arrives and delivers it; true when that was a key.
  virtual bool wait_input(KeyBuffer& keys, Framebuffer& screen) = 0;
  // Starts `tones` sounding, returning at once.
  virtual void start_tune(const std::vector<Tone>& tones) = 0;
  // Sleeps until `deadline_s` while a tune sounds, delivering keys without ending early.
  virtual void wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& screen) = 0;
};

// For a host that reports no timings (the page has no --stats): counts nothing and costs the
// build nothing.
struct NoPresentStats {
  explicit NoPresentStats(bool /*keep*/) {}
  void step() {}
  void presented(double /*start_s*/, double /*end_s*/, bool /*display_running*/) {}
  void display_ended() {}
};

// `Pacer` is TimerPacer or FramePacer: poll(now), presented(at), paced_wait_ended(at, until),
// waited(at), restart(), set_rate(rate), paced(). `Stats` is PresentStats or NoPresentStats.
template <class Pacer, class Stats = PresentStats>
class PacedLoop {
 public:
  // `speed` multiplies every step rate; `keep_stats` keeps the present timings for a report.
  PacedLoop(HostIo& io, double speed, bool keep_stats = false) : io_(io), speed_(speed), stats_(keep_stats) {}

  void set_step_rate(double steps_per_second) {
    pacer_.set_rate(steps_per_second * speed_);
    stats_.display_ended();
  }

  // The next step's wait ends `seconds` from now at the latest, as a key would end it.
  void wake_within(double seconds) { wake_at_s_ = io_.now_s() + std::max(0.0, seconds); }

  // After one step of the caller's loop: present when a frame is due, then wait for the next
  // step. Input is looked at in the wait, so once a frame however many steps it holds.
  void step(KeyBuffer& keys, Framebuffer& screen) {
    if (pacer_.paced()) stats_.step();
    const double now = io_.now_s();
    const PaceDecision decision = pacer_.poll(now);
    if (decision.present) show(screen);
    const double until_s = std::min(decision.wait_until_s, wake_at_s_);
    wake_at_s_ = no_wake_s;
    if (!decision.present && until_s <= now) return;
    bool key = false;
    do {
      key = io_.wait_paced(until_s, keys, screen);
    } while (pacer_.paced_wait_ended(io_.now_s(), until_s) && !key);
  }

  // Presses that arrived before the wait are typed ahead: they fill the buffer, not end the wait.
  void wait_key(KeyBuffer& keys, Framebuffer& screen) {
    leave_pacing(keys, screen);
    while (!io_.wait_input(keys, screen)) {
    }
    pacer_.waited(io_.now_s());
  }

  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) {
    leave_pacing(keys, screen);
    // The sound starts first: the tune's time starts when its sound does.
    io_.start_tune(tones);
    io_.wait_tune(io_.now_s() + tune_length_s(tones), keys, screen);
    pacer_.waited(io_.now_s());
  }

  // Every present goes through here, the loop's own and a host's redraw in a wait alike, so
  // the pacer and the timings count each one.
  void show(Framebuffer& screen) {
    const double start = io_.now_s();
    if (!io_.present(screen)) return;
    const double end = io_.now_s();
    pacer_.presented(end);
    stats_.presented(start, end, pacer_.paced());
  }

  Pacer& pacer() { return pacer_; }
  const Stats& stats() const { return stats_; }

 private:
  // Shows the screen before a wait that is not pacing's: the next paced step starts the
  // deadlines afresh.
  void leave_pacing(KeyBuffer& keys, Framebuffer& screen) {
    io_.pump(keys);
    show(screen);
    pacer_.restart();
    stats_.display_ended();
  }

  static constexpr double no_wake_s = std::numeric_limits<double>::infinity();

  HostIo& io_;
  double speed_;
  double wake_at_s_ = no_wake_s;
  Pacer pacer_;
  Stats stats_;
};

// A host made of its I/O alone: the program's waits, tunes and step rate all go to the loop.
template <class Pacer, class Stats = PresentStats>
class PacedHost : public Host, protected HostIo {
 public:
  void poll(KeyBuffer& keys, Framebuffer& screen) final {
    loop_.step(keys, screen);
    stepped();
  }
  void wait_key(KeyBuffer& keys, Framebuffer& screen) final { loop_.wait_key(keys, screen); }
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) final {
    loop_.play_tune(tones, keys, screen);
  }
  void set_step_rate(double steps_per_second) final { loop_.set_step_rate(steps_per_second); }
  void wake_within(double seconds) final { loop_.wake_within(seconds); }

 protected:
  PacedHost(double speed, bool keep_stats) : loop_(*this, speed, keep_stats) {}

  // After each step a display takes: a host that follows the screen's text may look at it.
  virtual void stepped() {}

  PacedLoop<Pacer, Stats>& loop() { return loop_; }
  const PacedLoop<Pacer, Stats>& loop() const { return loop_; }

 private:
  PacedLoop<Pacer, Stats> loop_;
};

}  // namespace novalik
