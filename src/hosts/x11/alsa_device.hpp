// The speaker through ALSA's default device (which PulseAudio and PipeWire serve where they run).
#pragma once

#include <memory>

#include "hosts/common/sound_device.hpp"

namespace novalik {

std::unique_ptr<SoundDevice> make_alsa_device();

}  // namespace novalik
