// The frame that space draws and wipes, and the readout blanking, shared by the sliding displays.
#include "displays/frame.hpp"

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

void switch_frame(Console& con, std::int16_t& surround_colour) {
  con.clear_screen();
  surround_colour = surround_colour == surround_shown_colour ? std::int16_t{0} : surround_shown_colour;
  if (surround_colour == surround_shown_colour) {
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom, frame_colour);
    con.flood_fill(surround_x, surround_y, surround_shown_colour, frame_colour);
  } else {
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom, 0);
    con.flood_fill(surround_x, surround_y, 0, 0);
  }
}

void blank_readout_in_frame(Console& con, float& readout_time, std::int16_t surround_colour) {
  if (readout_time == 0 || !readout_expired(con, readout_time)) return;
  blank_readout(con);
  // Without the frame the start pixel already has the border colour, and nothing changes.
  con.flood_fill(1, 1, surround_colour, surround_colour);
  readout_time = 0;
}

}  // namespace novalik
