// The loop every interactive host shares: take input, present, hold the pace, wait. A host
// supplies only its own I/O (a clock, input, a picture, sound, a way to sleep).
#pragma once

#include <vector>

#include "core/framebuffer.hpp"
#include "core/keys.hpp"
#include "core/music.hpp"
#include "core/pacer.hpp"

namespace novalik {

// A host's own I/O, as the shared loop drives it.
class HostIo {
 public:
  virtual ~HostIo() = default;

  virtual double now_s() = 0;
  // Delivers the input already waiting, never blocking; true when a key arrived.
  virtual bool pump(KeyBuffer& keys) = 0;
  // Shows what changed on `screen` (all of it when the host must redraw) and takes its changes.
  virtual void present(Framebuffer& screen) = 0;
  // A paced wait after a step: looks at the input at least once, then sleeps until
  // `deadline_s`; a key ends it at once.
  virtual void wait_paced(double deadline_s, KeyBuffer& keys, Framebuffer& screen) = 0;
  // Sleeps until input arrives and delivers it; true when that was a key.
  virtual bool wait_input(KeyBuffer& keys, Framebuffer& screen) = 0;
  // Starts `tones` sounding, returning at once.
  virtual void start_tune(const std::vector<Tone>& tones) = 0;
  // Sleeps until `deadline_s` while a tune sounds, delivering keys without ending early.
  virtual void wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& screen) = 0;
  // A wait other than pacing's own has begun.
  virtual void pacing_left() {}
};

// `Pacer` is TimerPacer or FramePacer: poll(now), waited(at), restart(), set_rate(rate).
template <class Pacer>
class PacedLoop {
 public:
  PacedLoop(HostIo& io, Pacer& pacer) : io_(io), pacer_(pacer) {}

  // After one step of the caller's loop: present when a frame is due, then wait for the next
  // step. Input is looked at in the wait, so once a frame however many steps it holds.
  void step(KeyBuffer& keys, Framebuffer& screen) {
    const double now = io_.now_s();
    const PaceDecision decision = pacer_.poll(now);
    if (decision.present) io_.present(screen);
    if (!decision.present && decision.wait_until_s <= now) return;
    io_.wait_paced(decision.wait_until_s, keys, screen);
    pacer_.waited(io_.now_s());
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

 private:
  // Shows the screen before a wait that is not pacing's: the next paced step starts the
  // deadlines afresh.
  void leave_pacing(KeyBuffer& keys, Framebuffer& screen) {
    io_.pump(keys);
    io_.present(screen);
    pacer_.restart();
    io_.pacing_left();
  }

  HostIo& io_;
  Pacer& pacer_;
};

}  // namespace novalik
