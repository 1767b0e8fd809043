// Square-wave synthesis of parsed tunes, like a PC speaker but without its clicks.
#include "core/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace novalik {

namespace {

constexpr double amplitude = 0.25 * 32767.0;  // a quarter of full scale: clear, not harsh
// Each note fades in and out over this, so starting or stopping does not click.
constexpr double envelope_ramp_s = 0.0015;
// Each flip of the wave takes this long, so the edges are steep but not a one-sample jump.
constexpr double flip_s = 0.0001;

// A square wave with sloped edges: +1 for the first half period, -1 for the second,
// crossing zero at phase 0 and 0.5 over `flip` (a fraction of the period).
double sloped_square(double phase, double flip) {
  const double triangle = 1.0 - 4.0 * std::abs(phase - 0.25 - (phase > 0.75 ? 1.0 : 0.0));
  return std::clamp(triangle / (2.0 * flip), -1.0, 1.0);
}

// Raised-cosine gain over `ramp` samples at both ends of a `length`-sample note.
double envelope(long i, long length, long ramp) {
  const long from_edge = std::min(i, length - 1 - i);
  if (from_edge >= ramp) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(from_edge) + 0.5) / static_cast<double>(ramp));
}

}  // namespace

std::vector<std::int16_t> render_tune(const std::vector<Tone>& tones, int sample_rate_hz) {
  const double rate = sample_rate_hz;
  // Tone edges are placed on the running total, so rounding never makes a tune drift.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(tune_length_s(tones) * rate)), 0);

  double start_s = 0;
  for (const Tone& tone : tones) {
    const long first = std::lround(start_s * rate);
    const long sounding = std::lround((start_s + tone.sound_s) * rate) - first;
    start_s += tone.length_s;
    if (tone.frequency_hz <= 0 || sounding <= 0) continue;

    const double cycles_per_sample = tone.frequency_hz / rate;
    // High notes keep a flip no longer than a quarter of their half period.
    const double flip = std::min(flip_s * tone.frequency_hz, 0.125);
    const long ramp = std::min(std::lround(envelope_ramp_s * rate), sounding / 2);
    for (long i = 0; i < sounding && first + i < static_cast<long>(samples.size()); ++i) {
      const double phase = std::fmod(static_cast<double>(i) * cycles_per_sample, 1.0);
      const double gain = ramp > 0 ? envelope(i, sounding, ramp) : 1.0;
      samples[static_cast<std::size_t>(first + i)] =
          static_cast<std::int16_t>(std::lround(amplitude * gain * sloped_square(phase, flip)));
    }
  }
  return samples;
}

}  // namespace novalik
