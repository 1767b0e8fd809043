// The screensaver's key typist and its round of the five displays.
#include "shell/screensaver.hpp"

#include <cmath>

#include "platform/keys.hpp"
#include "platform/numeric.hpp"
#include "shell/display_routines.hpp"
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

void run_screensaver(Console& con, ScreensaverHost& saver, std::optional<double> seed) {
  ProgramValues program = initial_program_values();
  con.open_screen();
  const double seed_value = seed ? *seed : double{con.clock_seconds()};
  con.seed_random(seed_value);
  // Any other seed starts an unrelated sequence, so the typist's choices do not echo the stars.
  saver.seed(std::nextafter(seed_value, HUGE_VAL));
  for (;;) {
    for (const DisplayRoutine& display : display_routines) {
      std::vector<std::string_view> keys{key_up, key_down, key_left, key_right};
      if (display.uses_full_stop_and_space) {
        keys.push_back(key_full_stop);
        keys.push_back(key_space);
      }
      // The readout takes the colour the menu leaves behind.
      con.set_text_colour(11);
      saver.begin_display(std::move(keys));
      con.host().set_step_rate(display.steps_per_second);
      display.run(con, program);
      con.host().set_step_rate(0);
    }
  }
}

}  // namespace novalik
