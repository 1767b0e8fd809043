// The speaker through SDL's audio: the shared tune thread over an SDL audio device.
#pragma once

#include "hosts/common/tune_speaker.hpp"

namespace novalik {

// An SDL audio device, opened with SDL's audio subsystem and closed with it.
std::unique_ptr<SoundDevice> make_sdl_sound_device();

class SdlAudio : public TuneSpeaker {
 public:
  explicit SdlAudio(bool mute) : TuneSpeaker(mute, make_sdl_sound_device) {}
};

}  // namespace novalik
