// Square-wave synthesis of parsed tunes, as samples, independent of the audio device.
#pragma once

#include <cstdint>
#include <vector>

#include "core/music.hpp"

namespace novalik {

inline constexpr int synth_sample_rate_hz = 48000;

// The whole tune as mono 16-bit samples at synth_sample_rate_hz.
std::vector<std::int16_t> render_tune(const std::vector<Tone>& tones, int sample_rate_hz = synth_sample_rate_hz);

}  // namespace novalik
