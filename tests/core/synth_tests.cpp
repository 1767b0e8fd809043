// Square-wave tunes: pitch, length and articulation of the rendered notes, and no clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/music.hpp"
#include "core/synth.hpp"

namespace novalik {
namespace {

constexpr int rate = synth_sample_rate_hz;
constexpr double full_scale = 32767;

Tone note(double frequency_hz, double length_s) { return {frequency_hz, length_s, length_s * 7 / 8}; }
Tone rest(double length_s) { return {0, length_s, 0}; }

long at(double seconds, int sample_rate = rate) { return std::lround(seconds * sample_rate); }

int peak(const std::vector<std::int16_t>& s, long from, long to) {
  int p = 0;
  for (long i = std::max(0L, from); i < to && i < static_cast<long>(s.size()); ++i)
    p = std::max(p, std::abs(int{s[static_cast<std::size_t>(i)]}));
  return p;
}

// Frequency from the rising zero crossings between `from` and `to`.
double measured_frequency(const std::vector<std::int16_t>& s, long from, long to, int sample_rate) {
  long first = -1, last = -1, count = 0;
  for (long i = from + 1; i < to; ++i) {
    if (s[static_cast<std::size_t>(i - 1)] < 0 && s[static_cast<std::size_t>(i)] >= 0) {
      if (first < 0) first = i;
      last = i;
      ++count;
    }
  }
  if (count < 2) return 0;
  return static_cast<double>(count - 1) * sample_rate / static_cast<double>(last - first);
}

TEST(Synth, NotesSoundAtTheirPitch) {
  struct Case {
    double frequency_hz;
    int sample_rate;
  };
  const Case cases[] = {{32.70, rate}, {261.63, rate}, {440.0, rate}, {1046.50, rate}, {3951.07, rate}, {440.0, 22050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency_hz);
    SCOPED_TRACE(c.sample_rate);
    const std::vector<std::int16_t> s = render_tune({note(c.frequency_hz, 1.0)}, c.sample_rate);
    EXPECT_NEAR(measured_frequency(s, 0, at(0.875, c.sample_rate), c.sample_rate), c.frequency_hz,
                c.frequency_hz * 0.002);
  }
}

TEST(Synth, TheWaveIsASquareAtAQuarterOfFullScale) {
  const std::vector<std::int16_t> s = render_tune({note(440, 0.5)});
  const long from = at(0.05), to = at(0.4);
  EXPECT_NEAR(peak(s, from, to), 0.25 * full_scale, 0.01 * full_scale);
  // A square spends nearly all its time at the top or the bottom; a sine would not.
  long flat = 0;
  for (long i = from; i < to; ++i) flat += std::abs(s[static_cast<std::size_t>(i)]) > 0.9 * 0.25 * full_scale;
  EXPECT_GT(static_cast<double>(flat) / static_cast<double>(to - from), 0.8);
}

TEST(Synth, LengthsAddUpWithoutDrift) {
  // 2/18 s is 5333.3 samples: rounding each tone alone would lose six samples here.
  const std::vector<Tone> eighteenths(18, note(523.25, 2.0 / 18));
  EXPECT_EQ(render_tune(eighteenths).size(), static_cast<std::size_t>(2 * rate));
  EXPECT_EQ(render_tune({rest(2.0 / 18), note(440, 2.0 / 18)}).size(), static_cast<std::size_t>(at(4.0 / 18)));
  EXPECT_TRUE(render_tune({}).empty());
}

TEST(Synth, NotesSoundForSevenEighthsAndRestsAreSilent) {
  const std::vector<Tone> tones = parse_music("l21o3cp21gp21>c");  // the cancel tune: notes and rests
  const std::vector<std::int16_t> s = render_tune(tones);
  double start_s = 0;
  for (const Tone& t : tones) {
    SCOPED_TRACE(start_s);
    const long begin = at(start_s), sound_end = at(start_s + t.sound_s), end = at(start_s + t.length_s);
    if (t.frequency_hz > 0) {
      // Still at full strength just before the cut-off, silent after it.
      EXPECT_GT(peak(s, sound_end - at(0.004), sound_end - at(0.002)), 0.9 * 0.25 * full_scale);
      EXPECT_EQ(peak(s, sound_end, end), 0);
    } else {
      EXPECT_EQ(peak(s, begin, end), 0);
    }
    start_s += t.length_s;
  }
}

TEST(Synth, NotesFadeInAndOutWithoutAClick) {
  for (const char* tune : {"p18l18o3ef+g+>c", "p18l18o4c<g+f+ec", "l64o3cdefgab>c", "l21o6b"}) {
    SCOPED_TRACE(tune);
    const std::vector<Tone> tones = parse_music(tune);
    const std::vector<std::int16_t> s = render_tune(tones);
    double start_s = 0;
    for (const Tone& t : tones) {
      if (t.frequency_hz > 0) {
        SCOPED_TRACE(start_s);
        const long on = at(start_s), off = at(start_s + t.sound_s), quarter_ms = at(0.00025);
        EXPECT_LT(peak(s, on, on + quarter_ms), 0.5 * 0.25 * full_scale);
        EXPECT_LT(peak(s, off - quarter_ms, off), 0.5 * 0.25 * full_scale);
      }
      start_s += t.length_s;
    }
    // No sample step anywhere, note edges included, is steeper than the wave's own sloped flips
    // at the tunes' usual pitches: a hard stop at the top of the wave would be a jump of a quarter scale.
    if (std::string_view(tune) != "l21o6b") {
      int largest = 0;
      for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
      EXPECT_LT(largest, 0.5 * 0.25 * full_scale);
    }
  }
}

}  // namespace
}  // namespace novalik
