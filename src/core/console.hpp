// The services the shell and the displays call: screen, text, tunes, keys, clock, random.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/framebuffer.hpp"
#include "core/host.hpp"
#include "core/keys.hpp"
#include "core/lang.hpp"
#include "core/random.hpp"
#include "core/text.hpp"

namespace novalik {

// The page never traces, so its build leaves the trace lines out of its download; the tools
// built for Node.js keep them.
#if defined(__EMSCRIPTEN__) && !defined(NOVALIK_TOOL_BUILD)
inline constexpr bool trace_built = false;
#else
inline constexpr bool trace_built = true;
#endif

class Console {
 public:
  explicit Console(Host& host) : host_(host) {}

  void open_screen();                      // selects the screen; no effect when selected
  void clear_screen();                     // all pixels 0, cursor to row 1, column 1
  void set_text_colour(int colour);        // 0..15, else a service error
  void locate(int row, int column);        // cursor to a cell of the 80x30 grid
  void print_line(std::string_view text);  // cells repainted whole; cursor to next row
  void print_number_field(int value);      // "###" layout, then as print_line
  void print_number_field(float value);
  // Inline: the displays call these hundreds of times a frame.
  void draw_line(int x1, int y1, int x2, int y2, int colour) {
    if (trace_built && trace_) trace_ints("draw_line", {x1, y1, x2, y2, colour});
    novalik::draw_line(screen_, x1, y1, x2, y2, colour);
  }
  void draw_box(int x1, int y1, int x2, int y2, int colour);
  void set_pixel(int x, int y, int colour) {
    if (trace_built && trace_) trace_ints("set_pixel", {x, y, colour});
    novalik::set_pixel(screen_, x, y, colour);
  }
  void draw_circle(int x, int y, float radius, int colour);
  void flood_fill(int x, int y, int fill, int border);
  void play_tune(std::string_view music);  // returns when the tune has ended
  std::string poll_key();                  // next key without waiting, or ""
  void wait_key();                         // blocks until a new key press
  float clock_seconds();                   // seconds since midnight, hundredths
  // Uniform in [0, 1). Inline: the displays draw a few hundred a frame, and most come from the
  // own generator with no trace.
  float random_unit() {
    if (!scripted_random_ && !(trace_built && trace_)) return random_.next_unit();
    return random_unit_other();
  }
  void seed_random(double seed);  // restarts the sequence
  [[noreturn]] void terminate();  // ends the program, status 0

  // Not services: what the shell, the runner and tests reach.
  // Runs `routine` with the host holding its loop to `steps_per_second`; unpaced again after.
  template <typename Routine>
  void run_paced(double steps_per_second, Routine&& routine) {
    host_.set_step_rate(steps_per_second);
    routine();
    host_.set_step_rate(0);
  }
  // Tells the host which screen shows and the keys it acts on, in the console's language; not
  // traced, as no service is called.
  void show_screen(const ScreenShown& screen);
  // The language the shell's texts are shown in; Dutch unless set.
  Lang lang() const { return lang_; }
  void set_lang(Lang lang) { lang_ = lang; }
  // `dutch` in the console's language.
  std::string_view tr(std::string_view dutch) const { return novalik::tr(lang_, dutch); }
  // What the screen's text cells last had printed in them; cleared with the screen.
  const TextGrid& text() const { return text_; }
  Framebuffer& framebuffer() { return screen_; }
  const Framebuffer& framebuffer() const { return screen_; }
  int cursor_row() const { return cursor_row_; }
  // Whether the displays leave out their setting readouts, as the screensaver has them do.
  bool readouts_hidden() const { return readouts_hidden_; }
  void hide_readouts(bool hidden) { readouts_hidden_ = hidden; }
  // Every later service call is written to `out`, one a line; nullptr stops it.
  void set_trace(std::ostream* out) { trace_ = out; }
  // `random_unit` returns these in order; when they run out it throws RandomExhausted.
  void use_scripted_random(std::vector<float> values);
  // The same with values drawn one at a time from `next`, which gives nothing when they run out.
  void use_scripted_random(std::function<std::optional<float>()> next);

 private:
  void print_cells(std::string_view text);
  // `random_unit` from a script, or traced.
  float random_unit_other();
  // A service's trace line of whole numbers, out of line so an untraced call costs a test.
  [[gnu::cold, gnu::noinline]] void trace_ints(const char* name, std::initializer_list<int> values) const;

  Host& host_;
  Framebuffer screen_;
  TextGrid text_;
  FillScratch fill_scratch_;
  KeyBuffer keys_;
  RandomSource random_;
  std::function<std::optional<float>()> scripted_random_;  // empty: the own generator
  std::ostream* trace_ = nullptr;
  int text_colour_ = 15;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool readouts_hidden_ = false;
  Lang lang_ = Lang::nl;
  std::vector<KeyUse> shown_uses_;  // the shown screen's key uses, translated
  std::string shown_title_;         // and its title
};

// Thrown when scripted random values run out.
struct RandomExhausted {};

}  // namespace novalik
