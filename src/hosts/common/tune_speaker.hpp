// The speaker: a sound device open only while a tune sounds, driven by a thread of its own.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "core/music.hpp"
#include "hosts/common/sound_device.hpp"

namespace novalik {

class TuneSpeaker {
 public:
  // Nothing opens yet: the device (made by `make_device` on the speaker's thread) opens with
  // the first tune, unless `mute`.
  TuneSpeaker(bool mute, SoundDeviceMaker make_device) : mute_(mute), make_device_(make_device) {}
  ~TuneSpeaker() { shut_down(); }
  TuneSpeaker(const TuneSpeaker&) = delete;
  TuneSpeaker& operator=(const TuneSpeaker&) = delete;

  // Starts the tune sounding at `now_s` (the host's clock) and returns at once. The speaker's
  // thread opens the device, so a slow or stuck sound driver delays no frame and no key: the
  // tune's time runs from now, silent until the device is there, and what the device missed
  // is skipped. Without a device it does nothing: the first failure to open one is reported
  // in one line, and no other is tried.
  void queue(const std::vector<Tone>& tones, double now_s);
  // Has the device closed once the last tune has sounded out.
  void settle(double now_s) {
    if (now_s >= close_due_s_) close();
  }
  // When `settle` will close the device; infinity while it is closed.
  double close_due_s() const { return close_due_s_; }
  // Closes the device and ends the speaker's thread, waiting a moment at most. False when
  // the sound driver is stuck (an open, a write or a close that does not return): then the
  // process should end as it is.
  bool shut_down();

  struct Shared;  // what the speaker's thread shares with it

 private:
  void close();

  bool mute_;
  SoundDeviceMaker make_device_;
  std::shared_ptr<Shared> shared_;  // null until the first tune
  double sound_end_s_ = 0;
  double close_due_s_ = std::numeric_limits<double>::infinity();
};

}  // namespace novalik
