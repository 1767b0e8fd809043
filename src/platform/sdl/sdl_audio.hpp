// The speaker: an SDL audio device that plays queued tunes, or silence without one.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/music.hpp"

namespace novalik {

class SdlAudio {
 public:
  // Opens the default device unless `mute`; a missing or busy one leaves tunes silent.
  explicit SdlAudio(bool mute);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts the tune sounding; returns at once. Without a device it does nothing.
  void queue(const std::vector<Tone>& tones);

 private:
  SDL_AudioDeviceID device_ = 0;  // 0: tunes are silent but keep their time
};

}  // namespace novalik
