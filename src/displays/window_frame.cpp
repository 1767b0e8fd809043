// The side-window frame and the readout blanking that the Zijraam and Cockpit displays share.
#include "displays/window_frame.hpp"

#include "displays/readout.hpp"

namespace novalik {

namespace {

constexpr int frame_left = 19;
constexpr int frame_top = 17;
constexpr int frame_right = 621;
constexpr int frame_bottom = 436;
constexpr int frame_colour = 7;
// A point of the surround, outside the frame.
constexpr int surround_x = 10;
constexpr int surround_y = 10;

}  // namespace

void switch_window(Console& con, std::int16_t& window_colour) {
  con.clear_screen();
  window_colour = window_colour == window_shown_colour ? std::int16_t{0} : window_shown_colour;
  if (window_colour == window_shown_colour) {
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom, frame_colour);
    con.flood_fill(surround_x, surround_y, window_shown_colour, frame_colour);
  } else {
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom, 0);
    con.flood_fill(surround_x, surround_y, 0, 0);
  }
}

void blank_readout_in_window(Console& con, float& readout_time, std::int16_t window_colour) {
  if (readout_time == 0 || !readout_expired(con, readout_time)) return;
  blank_readout(con);
  // Without the window the start pixel already has the border colour, and nothing changes.
  con.flood_fill(1, 1, window_colour, window_colour);
  readout_time = 0;
}

}  // namespace novalik
