// The screensaver's key typist and its round of the five displays.
#include "shell/screensaver.hpp"

#include <cmath>
#include <memory>

#include "displays/display_table.hpp"
#include "platform/keys.hpp"
#include "platform/numeric.hpp"
#include "shell/program.hpp"

namespace novalik {

void ScreensaverHost::begin_display(std::vector<std::string_view> keys) {
  keys_ = std::move(keys);
  cycle_start_ = inner_.clock_seconds();
  next_change_s_ = next_interval_s();
}

double ScreensaverHost::next_interval_s() {
  return min_change_s + double{random_.next_unit()} * (max_change_s - min_change_s);
}

void ScreensaverHost::poll(KeyBuffer& keys, Framebuffer& screen) {
  inner_.poll(keys, screen);
  // One key at a time, as a person types: the display reads it before the next comes.
  if (!keys.empty() || keys_.empty()) return;
  const double in_cycle_s = elapsed_seconds(inner_.clock_seconds(), cycle_start_);
  if (in_cycle_s >= cycle_s_) {
    keys.push(key_escape);
    return;
  }
  if (in_cycle_s < next_change_s_) return;
  const auto pick = static_cast<std::size_t>(random_.next_unit() * static_cast<float>(keys_.size()));
  keys.push(keys_[pick < keys_.size() ? pick : keys_.size() - 1]);
  next_change_s_ = in_cycle_s + next_interval_s();
}

void run_screensaver(Host& host, double cycle_s, std::optional<double> seed, std::ostream* trace) {
  // The console draws through the typist, so every poll of a display can bring its keys.
  ScreensaverHost saver(host, cycle_s);
  // The console holds the whole screen; it lives on the heap rather than the stack.
  const auto owned = std::make_unique<Console>(saver);
  Console& con = *owned;
  con.set_trace(trace);
  ProgramValues program = initial_program_values();
  con.open_screen();
  const double seed_value = seed ? *seed : double{con.clock_seconds()};
  con.seed_random(seed_value);
  // Any other seed starts an unrelated sequence, so the typist's choices do not echo the stars.
  saver.seed(std::nextafter(seed_value, HUGE_VAL));
  for (;;) {
    for (const Display& display : display_table) {
      // The readout takes the colour the menu leaves behind.
      con.set_text_colour(11);
      saver.begin_display({display.keys.begin(), display.keys.end()});
      run_display(con, display, program);
    }
  }
}

}  // namespace novalik
