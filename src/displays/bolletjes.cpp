// Bolletjes: coloured discs that collapse to a dot and grow back, one disc a step.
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

constexpr int last_disc = 500;
constexpr int outline_colour = 1;
constexpr std::int16_t most_discs = 500;
constexpr std::int16_t largest_max_radius = 50;

// Slot 0 of every table stays unused: discs are numbered from 1.
using DiscTable = std::array<std::int16_t, last_disc + 1>;

}  // namespace

void run_bolletjes(Console& con, const ProgramValues& program) {
  const StartValues starts(program.starts, "bolletjes");
  DiscTable disc_x{};
  DiscTable disc_y{};
  DiscTable disc_colour{};
  DiscTable disc_radius{};
  DiscTable disc_max_radius{};
  auto disc_count = static_cast<std::int16_t>(starts.whole("discs"));
  std::int16_t current_disc = 0;
  float readout_time = 0;

  // A blue outline, then the fill inside it; the fill stops at any blue pixel.
  auto draw_disc = [&](int d) {
    con.draw_circle(disc_x[d], disc_y[d], static_cast<float>(disc_radius[d]), outline_colour);
    con.flood_fill(disc_x[d], disc_y[d], disc_colour[d], outline_colour);
  };

  con.clear_screen();
  for (int d = 1; d <= last_disc; ++d) {
    disc_x[d] = random_integer(con, 639, 1);
    disc_y[d] = random_integer(con, 449, 1);
    disc_colour[d] = random_integer(con, 15, 1);
    disc_radius[d] = random_integer(con, 5, 1);
    disc_max_radius[d] = disc_radius[d];
    // The draws stay as they are, so the rest of the field is the one it would be.
    if (const auto radius = starts.chosen("radius")) {
      disc_max_radius[d] = static_cast<std::int16_t>(*radius);
      disc_radius[d] = std::min(disc_radius[d], disc_max_radius[d]);
    }
  }
  for (int d = 1; d <= disc_count; ++d) draw_disc(d);

  for (;;) {
    current_disc = random_integer(con, disc_count - 1, 1);
    const int c = current_disc;
    // Black up to black: whatever touches the disc, neighbours and digits included, goes too.
    con.flood_fill(disc_x[c], disc_y[c], 0, 0);
    disc_radius[c] = static_cast<std::int16_t>((disc_radius[c] + 1) % disc_max_radius[c]);
    draw_disc(c);

    if (readout_time != 0 && readout_expired(con, readout_time)) {
      blank_readout(con);
      readout_time = 0;
    }

    const std::string key = con.poll_key();
    if (key.empty()) continue;
    if (key == key_up) {
      if (disc_max_radius[c] < largest_max_radius) ++disc_max_radius[c];
      show_readout(con, int{disc_max_radius[c]}, readout_time);
    } else if (key == key_down) {
      if (disc_max_radius[c] > 1) --disc_max_radius[c];
      show_readout(con, int{disc_max_radius[c]}, readout_time);
    } else if (key == key_right) {
      if (disc_count < most_discs) ++disc_count;
      show_readout(con, int{disc_count}, readout_time);
    } else if (key == key_left) {
      // A black circle first, so only this disc goes and its neighbours stay.
      const int d = disc_count;
      con.draw_circle(disc_x[d], disc_y[d], static_cast<float>(disc_radius[d]), 0);
      con.flood_fill(disc_x[d], disc_y[d], 0, 0);
      if (disc_count > 1) --disc_count;
      show_readout(con, int{disc_count}, readout_time);
    } else {
      return;
    }
  }
}

}  // namespace novalik
