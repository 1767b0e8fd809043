// Music text parsing: the program's five tunes note by note, and malformed texts.
#include <gtest/gtest.h>

#include "core/music.hpp"

namespace novalik {
namespace {

struct Expected {
  double frequency_hz;  // 0 for a rest
  int length_n;         // the tone lasts 2/n seconds
};

struct TuneCase {
  const char* text;
  std::vector<Expected> tones;
};

// Octave 3 here is the one that holds A at 440 Hz, so c3 is 261.63 Hz, the note often written C4
// elsewhere. c4 is twice that.
constexpr double c3 = 261.63, e3 = 329.63, fs3 = 369.99, g3 = 392.00, gs3 = 415.30, c4 = 523.25;

TEST(Music, TheProgramsTunesHaveTheirPitchesAndLengths) {
  // In the first text, p18 is a rest of 2/18 s, l18 sets the length of the notes after it, o3 sets
  // the octave, and > raises it by one, so the last c is 523.25 Hz.
  const TuneCase cases[] = {
      {"p18l18o3ef+g+>c", {{0, 18}, {e3, 18}, {fs3, 18}, {gs3, 18}, {c4, 18}}},
      {"l21o3c", {{c3, 21}}},
      {"p18l18o4c<g+f+ec", {{0, 18}, {c4, 18}, {gs3, 18}, {fs3, 18}, {e3, 18}, {c3, 18}}},
      {"l21o3cp21gp21>c", {{c3, 21}, {0, 21}, {g3, 21}, {0, 21}, {c4, 21}}},
      {"p18l18o3cef+g+>c", {{0, 18}, {c3, 18}, {e3, 18}, {fs3, 18}, {gs3, 18}, {c4, 18}}},
      {"l18o3g", {{g3, 18}}},
  };
  for (const TuneCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Tone> tones = parse_music(c.text);
    // This has to stop the test on a mismatch, because the loop below indexes c.tones by the
    // parsed count.
    ASSERT_EQ(tones.size(), c.tones.size());
    for (std::size_t i = 0; i < tones.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(tones[i].frequency_hz, c.tones[i].frequency_hz, 0.01);
      EXPECT_DOUBLE_EQ(tones[i].length_s, 2.0 / c.tones[i].length_n);
      // Notes sound for 7/8 of their length; rests are silent throughout.
      EXPECT_DOUBLE_EQ(tones[i].sound_s, c.tones[i].frequency_hz > 0 ? 2.0 / c.tones[i].length_n * 7 / 8 : 0.0);
    }
  }
}

TEST(Music, StartsAtOctaveFourQuarterNotesAndIgnoresBlanksAndCase) {
  // With no l or o in the text, a note lasts 2/4 = 0.5 s and C is that of octave 4.
  const std::vector<Tone> tones = parse_music(" C d ");
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].frequency_hz, 523.25, 0.01);
  EXPECT_NEAR(tones[1].frequency_hz, 587.33, 0.01);
  EXPECT_DOUBLE_EQ(tones[0].length_s, 0.5);
}

TEST(Music, OctaveStepsStopAtTheEnds) {
  // A step past either end leaves the octave where it is, while naming one out of range, as o7
  // does below, is refused.
  EXPECT_NEAR(parse_music("o6>a")[0].frequency_hz, parse_music("o6a")[0].frequency_hz, 1e-9);
  EXPECT_NEAR(parse_music("o0<a")[0].frequency_hz, parse_music("o0a")[0].frequency_hz, 1e-9);
  EXPECT_NEAR(parse_music("o3a")[0].frequency_hz, 440.0, 1e-9);
  EXPECT_NEAR(parse_music("o3c")[0].frequency_hz, 261.63, 0.01);
}

TEST(Music, MalformedTextsAreRefused) {
  // These cover lengths outside the range (0, 65, 99), numbers left out, an accidental with no
  // note before it, unknown characters, and a number too large for a 32-bit int.
  for (const char* text : {"o7c", "o", "l0c", "l65c", "p", "p0", "x", "+c", "c;", "o3c99", "l99999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parse_music(text), MusicError);
  }
}

}  // namespace
}  // namespace novalik
