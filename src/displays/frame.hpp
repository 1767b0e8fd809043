// The frame that space draws and wipes, and the readout blanking, shared by the sliding displays.
#pragma once

#include <cstdint>

#include "core/console.hpp"

namespace novalik {

// Colour of the area outside the frame while the frame shows; 0 while it does not.
inline constexpr std::int16_t surround_shown_colour = 8;

// Clears the screen and switches the frame: shown, it is a light-grey frame with a
// dark-grey surround; hidden, the frame and surround are painted over in black.
void switch_frame(Console& con, std::int16_t& surround_colour);

// Once a readout has waited more than a second, covers it with three spaces and fills the
// surround back to `surround_colour`, so the blanked cells turn dark grey again around the frame.
void blank_readout_in_frame(Console& con, float& readout_time, std::int16_t surround_colour);

}  // namespace novalik
