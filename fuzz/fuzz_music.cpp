// Fuzzes the music text: a tune that parses is written back in one plain form and must
// parse to the very same tones.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/music.hpp"

namespace {

// The tones as a music text of their own: an octave, a note with its sharp, and its length.
std::string write_back(const std::vector<novalik::Tone>& tones) {
  constexpr const char* names[] = {"C", "C+", "D", "D+", "E", "F", "F+", "G", "G+", "A", "A+", "B"};
  std::string text;
  for (const novalik::Tone& tone : tones) {
    const long length = std::lround(2.0 / tone.length_s);
    if (tone.frequency_hz == 0) {
      text += "P" + std::to_string(length);
      continue;
    }
    // Semitones above C of octave 0; C- of octave 0 and B+ of octave 6 lie just outside.
    const long from_c0 = std::lround(12 * std::log2(tone.frequency_hz / 440.0)) + 9 + 36;
    if (from_c0 == -1) {
      text += "O0C-";
    } else if (from_c0 == 84) {
      text += "O6B+";
    } else {
      text += "O" + std::to_string(from_c0 / 12) + names[from_c0 % 12];
    }
    text += std::to_string(length);
  }
  return text;
}

bool same(const novalik::Tone& a, const novalik::Tone& b) {
  return a.frequency_hz == b.frequency_hz && a.length_s == b.length_s && a.sound_s == b.sound_s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<novalik::Tone> tones;
  try {
    tones = novalik::parse_music(text);
  } catch (const novalik::MusicError& e) {
    if (e.message.empty()) std::abort();
    return 0;
  }
  for (const novalik::Tone& tone : tones) {
    if (!std::isfinite(tone.frequency_hz) || tone.frequency_hz < 0 || !(tone.length_s > 0) ||
        !(tone.sound_s >= 0 && tone.sound_s <= tone.length_s)) {
      std::abort();
    }
  }
  const std::vector<novalik::Tone> again = novalik::parse_music(write_back(tones));
  if (again.size() != tones.size()) std::abort();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (!same(tones[i], again[i])) std::abort();
  }
  return 0;
}
