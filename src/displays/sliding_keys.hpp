// The keys that Zijraam and Cockpit read alike: the frame, the trails, the star count, leaving.
#pragma once

#include <cstdint>
#include <string>

#include "core/console.hpp"
#include "core/keys.hpp"
#include "displays/display_rules.hpp"
#include "displays/frame.hpp"
#include "displays/readout.hpp"

namespace novalik {

// What a sliding display keeps beside its stars from frame to frame.
struct SlidingState {
  std::int16_t last_star;  // the highest star index shown
  bool trails;             // old places are not erased
  std::int16_t surround_colour = 0;
  float readout_time = 0;
};

// What is left to the display after `sliding_key`.
enum class SlidingKey { none, up, down, leave };

// Polls the keyboard once, blanks an expired readout, and acts on space, the full stop and the
// horizontal arrows. `erase(j)` wipes star j where it shows; the left key wipes the stars it
// hides, trails or not, and the star at the new count comes back in the next frame.
template <typename Erase>
SlidingKey sliding_key(Console& con, SlidingState& state, std::int16_t most_stars, Erase erase) {
  const std::string key = con.poll_key();
  blank_readout_in_frame(con, state.readout_time, state.surround_colour);
  if (key.empty()) return SlidingKey::none;
  if (key == key_up) return SlidingKey::up;
  if (key == key_down) return SlidingKey::down;
  if (key == key_space) {
    switch_frame(con, state.surround_colour);
  } else if (key == key_full_stop) {
    state.trails = !state.trails;
  } else if (key == key_right) {
    state.last_star = more_stars(state.last_star, most_stars);
    show_readout(con, int{state.last_star}, state.readout_time);
  } else if (key == key_left) {
    const int old_last = state.last_star;
    state.last_star = fewer_stars(state.last_star);
    for (int j = state.last_star; j <= old_last; ++j) erase(j);
    show_readout(con, int{state.last_star}, state.readout_time);
  } else {
    return SlidingKey::leave;
  }
  return SlidingKey::none;
}

}  // namespace novalik
