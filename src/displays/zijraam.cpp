// Zijraam: the view from a side window, stars sliding past from left to right.
#include <array>
#include <cstdint>
#include <string>

#include "core/numeric.hpp"
#include "displays/display_row.hpp"
#include "displays/display_rules.hpp"
#include "displays/frame.hpp"
#include "displays/readout.hpp"
#include "displays/sliding_keys.hpp"

namespace novalik {

namespace {

// One slot more than the highest star index, since the loops run from 0 through the last star
// inclusive.
constexpr int star_count = 501;
constexpr int field_width = 600;
// Field x 0 is screen column 20, just inside the frame.
constexpr int field_left = 20;
constexpr std::int16_t most_stars = 500;
constexpr std::int16_t fastest_range = 100;
constexpr std::int16_t slowest_range = 1;

using StarInts = std::array<std::int16_t, star_count>;

// Row 18 lies just below the frame's top line at row 17.
std::int16_t random_row(Console& con) { return random_integer(con, 417, 18); }
std::int16_t random_colour(Console& con) { return random_integer(con, 15, 1); }

}  // namespace

void run_zijraam(Console& con, const ProgramValues& program) {
  const StartValues starts(program.starts, "zijraam");
  con.clear_screen();
  SlidingState state{.last_star = static_cast<std::int16_t>(starts.whole("stars")), .trails = starts.on("trails")};
  StarInts star_x{};
  StarInts star_y{};
  StarInts star_colour{};
  StarInts star_speed{};
  StarInts star_old_x{};
  StarInts star_old_y{};
  auto speed_range = static_cast<std::int16_t>(starts.whole("speed"));

  // Every slot is filled, also those past the last star shown, so a star added by the right key
  // already has a place, colour and speed. Until then it stands still.
  for (int i = 0; i < star_count; ++i) {
    star_x[i] = random_integer(con, field_width, 0);
    star_y[i] = random_row(con);
    star_colour[i] = random_colour(con);
    star_speed[i] = random_integer(con, speed_range, 1);
  }

  // The surround colour starts at 0, so this one switch shows the frame. It also clears the screen
  // and so comes before the first stars are drawn.
  if (starts.on("frame")) switch_frame(con, state.surround_colour);

  for (;;) {
    const int shown = state.last_star;
    for (int i = 0; i <= shown; ++i) {
      star_old_x[i] = star_x[i];
      star_old_y[i] = star_y[i];
      star_x[i] = static_cast<std::int16_t>(star_old_x[i] + star_speed[i]);
      // A star at 590 with speed 15 reaches 605 and re-enters. The new speed is drawn first
      // because it bounds the new x; the old place is already saved, so its dot can still be
      // erased.
      if (star_x[i] >= field_width) {
        // Back in at the left, within one step of the edge at its new speed.
        star_speed[i] = random_integer(con, speed_range, 1);
        star_x[i] = random_integer(con, star_speed[i], 0);
        star_y[i] = random_row(con);
        star_colour[i] = random_colour(con);
      }
      // The screen memory the drawing below reaches, scattered over the screen, loads meanwhile.
      con.framebuffer().prefetch(star_old_x[i] + field_left, star_old_y[i]);
      con.framebuffer().prefetch(star_x[i] + field_left, star_y[i]);
    }

    for (int i = 0; i <= shown; ++i) {
      if (!state.trails) con.set_pixel(star_old_x[i] + field_left, star_old_y[i], 0);
      con.set_pixel(star_x[i] + field_left, star_y[i], star_colour[i]);
    }

    // The stars were just drawn at their current places, so those are what the left key must wipe.
    const SlidingKey key =
        sliding_key(con, state, most_stars, [&](int j) { con.set_pixel(star_x[j] + field_left, star_y[j], 0); });
    if (key == SlidingKey::leave) return;
    // A new range reaches a star only when it re-enters; stars under way keep their speed.
    if (key == SlidingKey::up && speed_range < fastest_range) ++speed_range;
    if (key == SlidingKey::down && speed_range > slowest_range) --speed_range;
    // At a limit the unchanged range is still shown.
    if (key == SlidingKey::up || key == SlidingKey::down) show_readout(con, int{speed_range}, state.readout_time);
  }
}

}  // namespace novalik
