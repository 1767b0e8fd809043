// The music text subset: octaves, lengths, rests, notes with sharps, octave steps.
#include "core/music.hpp"

#include <cctype>
#include <cmath>

namespace novalik {

namespace {

// Turns music text into a list of tones, reading one command at a time from left to right. Parser
// moves a single position through the text, while the octave and the default note length carry
// over from command to command until changed. A bad command or number throws MusicError, so the
// caller gets the whole tune or nothing.
constexpr double whole_note_s = 2.0;  // 120 quarter notes a minute
constexpr double articulation = 7.0 / 8.0;
constexpr int lowest_octave = 0;
constexpr int highest_octave = 6;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<Tone> parse() {
    std::vector<Tone> tones;
    int octave = 4;
    int length = 4;
    while (skip_blanks()) {
      const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
      const std::size_t at = pos_++;
      switch (command) {
        case 'O':
          octave = number(at, lowest_octave, highest_octave, "octave");
          break;
        case 'L':
          length = number(at, 1, 64, "length");
          break;
        case 'P':
          tones.push_back({0.0, whole_note_s / number(at, 1, 64, "rest length"), 0.0});
          break;
        case '>':
          // A step past the highest octave is ignored, whereas O with too high a number fails.
          if (octave < highest_octave) ++octave;
          break;
        case '<':
          if (octave > lowest_octave) --octave;
          break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G': {
          int semitone = semitone_of(command);
          if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '#')) {
            // The result may leave 0..11: B+ gives 12, which note_frequency_hz turns into the C of
            // the next octave.
            ++semitone;
            ++pos_;
          } else if (pos_ < text_.size() && text_[pos_] == '-') {
            --semitone;
            ++pos_;
          }
          // A number after the note holds for that note alone. With the starting length of 4, C
          // lasts 2.0 / 4 = 0.5 s, and its third value is 0.4375 s.
          const int note_length = has_digit() ? number(at, 1, 64, "note length") : length;
          const double length_s = whole_note_s / note_length;
          tones.push_back({note_frequency_hz(octave, semitone), length_s, length_s * articulation});
          break;
        }
        default:
          fail(at, "unexpected character");
      }
    }
    return tones;
  }

 private:
  static int semitone_of(char note) {
    constexpr int from_a[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return from_a[note - 'A'];
  }

  bool skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_ < text_.size();
  }

  bool has_digit() const { return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

  int number(std::size_t at, int low, int high, const char* what) {
    // Digits must follow directly, since blanks are not skipped here: "L 8" fails.
    if (!has_digit()) fail(at, std::string(what) + " needs a number");
    long value = 0;
    while (has_digit() && value <= high) value = value * 10 + (text_[pos_++] - '0');
    // The loop stops once the value passes high, so a long run of digits cannot overflow: for
    // L9999 it stops at 99, above 64, and fails.
    if (value < low || value > high || has_digit()) {
      fail(at, std::string(what) + " out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<int>(value);
  }

  [[noreturn]] void fail(std::size_t at, const std::string& why) const {
    throw MusicError{why + " at position " + std::to_string(at + 1)};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

double note_frequency_hz(int octave, int semitone) {
  // A in octave 3 is 440 Hz; octave 3 starts at middle C.
  const int from_a = (octave - 3) * 12 + (semitone - 9);
  // Twelve semitones double the frequency. Octave 4, semitone 0 gives from_a = 12 - 9 = 3, about
  // 523.25 Hz.
  return 440.0 * std::pow(2.0, from_a / 12.0);
}

std::vector<Tone> parse_music(std::string_view text) { return Parser(text).parse(); }

}  // namespace novalik
