// The side-window frame and the readout blanking that the Zijraam and Cockpit displays share.
#pragma once

#include <cstdint>

#include "core/console.hpp"

namespace novalik {

// Colour of the area outside the frame while the window shows; 0 while it does not.
inline constexpr std::int16_t window_shown_colour = 8;

// Clears the screen and switches the window: shown, it is a light-grey frame with a
// dark-grey surround; hidden, the frame and surround are painted over in black.
void switch_window(Console& con, std::int16_t& window_colour);

// Once a readout has waited more than a second, covers it with three spaces and fills the
// surround back to `window_colour`, so the blanked cells turn dark grey again in the window.
void blank_readout_in_window(Console& con, float& readout_time, std::int16_t window_colour);

}  // namespace novalik
