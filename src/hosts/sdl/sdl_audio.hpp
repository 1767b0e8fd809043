// The speaker: an SDL audio device open only while a tune sounds, or silence without one.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "core/music.hpp"

namespace novalik {

class SdlAudio {
 public:
  // Nothing opens yet: the device opens with the first tune, unless `mute`.
  explicit SdlAudio(bool mute) : mute_(mute) {}
  ~SdlAudio() { shut_down(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the tune sounding at `now_s` (the host's clock) and returns at once. A thread of
  // the speaker's own opens the device, so a slow or stuck sound driver delays no frame and
  // no key: the tune's time runs from now, silent until the device is there. Without a
  // device it does nothing: the first failure to open one is reported in one line, and no
  // other is tried.
  void queue(const std::vector<Tone>& tones, double now_s);
  // Has the device closed, and with it SDL's audio threads, once the last tune has sounded out.
  void settle(double now_s) {
    if (now_s >= close_due_s_) close();
  }
  // When `settle` will close the device; infinity while it is closed.
  double close_due_s() const { return close_due_s_; }
  // Closes the device and ends the speaker's thread, waiting a moment at most. False when
  // the sound driver is stuck (an open or a close that does not return): then SDL cannot be
  // shut down around it, and the process should end as it is.
  bool shut_down();

  struct Shared;  // what the speaker's thread shares with it

 private:
  void close();

  bool mute_;
  std::shared_ptr<Shared> shared_;  // null until the first tune
  double sound_end_s_ = 0;
  double close_due_s_ = std::numeric_limits<double>::infinity();
};

}  // namespace novalik
