// The music text subset: parsed into tones, independent of how they are played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace novalik {

struct Tone {
  double frequency_hz;  // 0 for a rest
  double length_s;      // the whole time the tone takes
  double sound_s;       // the part that sounds: 7/8 of a note, 0 for a rest
};

struct MusicError {
  std::string message;  // names the fault and where it is
};

// Parses a music text; throws MusicError on a malformed one.
std::vector<Tone> parse_music(std::string_view text);

// The whole time a parsed tune takes, rests included.
inline double tune_length_s(const std::vector<Tone>& tones) {
  double total_s = 0;
  for (const Tone& tone : tones) total_s += tone.length_s;
  return total_s;
}

// Frequency of a semitone (0 = C .. 11 = B, 12 the next C) in an octave; octave 3 holds middle C.
double note_frequency_hz(int octave, int semitone);

}  // namespace novalik
