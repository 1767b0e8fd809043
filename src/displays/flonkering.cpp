// Flonkering: a still field of star dots with a moving queue of twinkling crosses.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/numeric.hpp"
#include "displays/display_row.hpp"
#include "displays/display_rules.hpp"
#include "displays/readout.hpp"

namespace novalik {

namespace {

constexpr int star_slots = 501;
// One slot above the deepest queue, which the down key reads after lowering the depth.
constexpr int queue_slots = 202;
constexpr std::int16_t most_stars = 500;
constexpr std::int16_t deepest_twinkle = 200;

}  // namespace

void run_flonkering(Console& con, const ProgramValues& program) {
  const StartValues starts(program.starts, "flonkering");
  std::array<std::int16_t, star_slots> star_x{};
  std::array<std::int16_t, star_slots> star_y{};
  std::array<std::int16_t, star_slots> star_colour{};
  std::array<std::int16_t, queue_slots> twinkle_queue{};
  const auto last_star_start = static_cast<std::int16_t>(starts.whole("stars"));
  auto last_star = last_star_start;
  // Fewer stars than the usual twinkles: the twinkles come down to them, as the keys keep them.
  auto last_twinkle = static_cast<std::int16_t>(std::min<int>(starts.whole("twinkles"), last_star_start));
  float readout_time = 0;

  // Off centre on purpose: one left, two right, two up, three down; colour 0 also takes the dot.
  auto draw_cross = [&](int k, int colour) {
    con.draw_line(star_x[k] - 1, star_y[k], star_x[k] + 2, star_y[k], colour);
    con.draw_line(star_x[k], star_y[k] - 2, star_x[k], star_y[k] + 3, colour);
  };
  auto random_star = [&] { return random_integer(con, last_star, 0); };
  auto show_dot = [&](int k, int colour) { con.set_pixel(star_x[k], star_y[k], colour); };

  con.clear_screen();
  for (int s = 0; s < star_slots; ++s) {
    star_x[s] = random_integer(con, 640, 1);
    star_y[s] = random_integer(con, 450, 1);
    star_colour[s] = random_integer(con, 15, 1);
  }
  for (int s = 0; s <= last_star; ++s) show_dot(s, star_colour[s]);
  for (int q = 0; q <= last_twinkle; ++q) {
    twinkle_queue[q] = random_star();
    draw_cross(twinkle_queue[q], star_colour[twinkle_queue[q]]);
  }

  for (;;) {
    // The black cross goes down whether or not a cross was drawn for this entry.
    const int oldest = twinkle_queue[0];
    draw_cross(oldest, 0);
    if (oldest <= last_star) show_dot(oldest, star_colour[oldest]);
    for (int q = 0; q < last_twinkle; ++q) twinkle_queue[q] = twinkle_queue[q + 1];
    twinkle_queue[last_twinkle] = random_star();
    const int newest = twinkle_queue[last_twinkle];
    if (con.random_unit() < 0.5f) {
      draw_cross(newest, star_colour[newest]);
    } else {
      show_dot(newest, 0);
    }

    const std::string key = con.poll_key();
    // Every pass, not once: the readout stays only while it is fresh.
    if (readout_expired(con, readout_time)) blank_readout(con);

    if (key.empty()) continue;
    if (key == key_up) {
      if (last_twinkle < deepest_twinkle) ++last_twinkle;
      if (last_twinkle > last_star) last_twinkle = last_star;
      show_readout(con, int{last_twinkle}, readout_time);
      // At a limit this replaces the newest entry, whose mark then stays on the screen.
      twinkle_queue[last_twinkle] = random_star();
    } else if (key == key_down) {
      if (last_twinkle > 1) --last_twinkle;
      show_readout(con, int{last_twinkle}, readout_time);
      // At 1 this retires position 2, which is not in use.
      const int k = twinkle_queue[last_twinkle + 1];
      draw_cross(k, 0);
      show_dot(k, star_colour[k]);
    } else if (key == key_right) {
      if (last_star < most_stars) ++last_star;
      show_readout(con, int{last_star}, readout_time);
      show_dot(last_star, star_colour[last_star]);
    } else if (key == key_left) {
      show_dot(last_star, 0);
      if (last_star > 1) --last_star;
      if (last_star < last_twinkle) last_star = last_twinkle;
      show_readout(con, int{last_star}, readout_time);
    } else {
      return;
    }
  }
}

}  // namespace novalik
