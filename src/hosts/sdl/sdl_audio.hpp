// The speaker: an SDL audio device open only while a tune sounds, or silence without one.
#pragma once

#include <SDL.h>

#include <limits>
#include <string>
#include <vector>

#include "core/music.hpp"

namespace novalik {

class SdlAudio {
 public:
  // Nothing opens yet: the device opens with the first tune, unless `mute`.
  explicit SdlAudio(bool mute) : mute_(mute) {}
  ~SdlAudio() { close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the tune sounding at `now_s` (the host's clock), opening the device when it is
  // closed; returns at once. Without a device it does nothing: the first failure to open one
  // is reported in one line, and no other is tried.
  void queue(const std::vector<Tone>& tones, double now_s);
  // Closes the device, and with it SDL's audio threads, once the last tune has sounded out.
  void settle(double now_s) {
    if (now_s >= close_due_s_) close();
  }
  // When `settle` will close the device; infinity while it is closed.
  double close_due_s() const { return close_due_s_; }

 private:
  // Opens the subsystem and the device; the reason when it cannot (device_ then stays 0).
  std::string open_device();
  void close();

  bool mute_;
  bool failed_ = false;
  SDL_AudioDeviceID device_ = 0;  // 0: closed
  double sound_end_s_ = 0;
  double close_due_s_ = std::numeric_limits<double>::infinity();
};

}  // namespace novalik
