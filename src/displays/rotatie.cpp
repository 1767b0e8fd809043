// Rotatie: a disc of ring stars turning like a wheel about a random centre.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/numeric.hpp"
#include "core/single_trig.hpp"
#include "displays/display_row.hpp"
#include "displays/display_rules.hpp"
#include "displays/readout.hpp"

namespace novalik {

namespace {

constexpr int ring_stars = 500;
constexpr int ring_count = 10;
constexpr std::int16_t most_stars = 500;
constexpr std::int16_t centre_colour = 15;
constexpr float twinkle_chance = single(0.1);
constexpr float more = single(1.1);
constexpr float fewer = single(0.9);

using StarInts = std::array<std::int16_t, ring_stars + 1>;
using StarSingles = std::array<float, ring_stars + 1>;
using RingSingles = std::array<float, ring_count + 1>;

// A plus sign 3 pixels wide and 5 tall about (x, y).
void draw_star_cross(Console& con, int x, int y, int colour) {
  con.draw_line(x - 1, y, x + 1, y, colour);
  con.draw_line(x, y - 2, x, y + 2, colour);
}

}  // namespace

void run_rotatie(Console& con, const ProgramValues& program) {
  const double pi = program.pi;
  const StartValues starts(program.starts, "rotatie");

  con.clear_screen();
  auto last_star = static_cast<std::int16_t>(starts.whole("stars"));
  StarInts star_x{};
  StarInts star_y{};
  StarInts star_old_x{};
  StarInts star_old_y{};
  StarInts star_radius{};
  StarSingles star_angle{};
  StarInts star_colour{};
  RingSingles ring_area{};
  RingSingles ring_share{};

  const std::int16_t centre_x = round16(double{con.random_unit()} * 640);
  const std::int16_t centre_y = round16(double{con.random_unit()} * 480);

  // The farthest corner; a later one wins only when strictly farther.
  const int cx = centre_x;
  const int cy = centre_y;
  const int corner_distances[] = {cx * cx + cy * cy, (640 - cx) * (640 - cx) + cy * cy,
                                  (640 - cx) * (640 - cx) + (480 - cy) * (480 - cy), cx * cx + (480 - cy) * (480 - cy)};
  int largest = corner_distances[0];
  for (int d : corner_distances) {
    if (d > largest) largest = d;
  }
  const std::int16_t sphere_radius = round16(sqrt_single(static_cast<float>(largest)));
  const std::int16_t ring_width = round16(static_cast<double>(sphere_radius) / 10);

  float rotation_step = static_cast<float>(starts.decimal("step") * pi / 180);
  const double smallest_step = pi / 180;
  const double largest_step = pi / 9;

  star_x[0] = centre_x;
  star_y[0] = centre_y;
  star_colour[0] = centre_colour;
  bool trails = starts.on("trails");
  // Wide, so the disc keeps turning however long the display runs.
  long long frame_count = 0;
  float readout_time = 0;

  // Each ring's area over the total sets its share of the ring stars, so they lie evenly.
  const double w = ring_width;
  ring_area[0] = static_cast<float>(w * w * pi);
  for (int k = 1; k < ring_count; ++k) ring_area[k] = static_cast<float>(2 * pi * (k * w) * w);
  float total = 0;
  for (int k = 0; k < ring_count; ++k) total = static_cast<float>(double{total} + ring_area[k]);
  for (int k = 0; k < ring_count; ++k) {
    ring_share[k] = static_cast<float>(double{ring_area[k]} / total * ring_stars);
  }

  int placed = 0;
  for (int k = 0; k < ring_count; ++k) {
    const double base = k * w;
    const int count = round_even(ring_share[k]);
    for (int j = 1; j <= count; ++j) {
      const int i = placed + j;
      star_radius[i] = round16(base + double{con.random_unit()} * w);
      star_angle[i] = static_cast<float>(double{con.random_unit()} * 2 * pi);
      const SinCos turn = sin_cos_single(star_angle[i]);
      star_x[i] = round16(centre_x + star_radius[i] * double{turn.cos});
      star_y[i] = round16(centre_y + star_radius[i] * double{turn.sin});
      star_colour[i] = round16(double{con.random_unit()} * 15 + 1);
    }
    placed += count;
  }

  for (;;) {
    ++frame_count;

    const int shown = last_star;
    for (int i = 0; i <= shown; ++i) {
      star_old_x[i] = star_x[i];
      star_old_y[i] = star_y[i];
      // From the frame count each time, so no error adds up over the frames.
      const float angle = static_cast<float>(static_cast<double>(frame_count) * rotation_step + star_angle[i]);
      const SinCos turn = sin_cos_single(angle);
      star_x[i] = round16(centre_x + star_radius[i] * double{turn.cos});
      star_y[i] = round16(centre_y + star_radius[i] * double{turn.sin});
      // The screen memory the drawing below reaches, scattered over the screen, loads meanwhile.
      Framebuffer& screen = con.framebuffer();
      for (int dy = -2; dy <= 2; ++dy) screen.prefetch(star_old_x[i], star_old_y[i] + dy);
      screen.prefetch(star_x[i], star_y[i]);
    }

    for (int i = 0; i <= shown; ++i) {
      // The black cross may cut into stars drawn earlier in this frame.
      if (!trails) draw_star_cross(con, star_old_x[i], star_old_y[i], 0);
      if (con.random_unit() < twinkle_chance) {
        draw_star_cross(con, star_x[i], star_y[i], star_colour[i]);
      } else {
        con.set_pixel(star_x[i], star_y[i], star_colour[i]);
      }
    }

    // No reset: the blank repeats every frame until the next readout.
    if (readout_expired(con, readout_time)) blank_readout(con);

    const std::string key = con.poll_key();
    if (key.empty()) continue;
    if (key == key_full_stop) {
      trails = !trails;
    } else if (key == key_space) {
      con.clear_screen();
    } else if (key == key_up || key == key_down) {
      if (key == key_up) {
        rotation_step = static_cast<float>(double{rotation_step} * more);
        if (rotation_step > largest_step) rotation_step = static_cast<float>(largest_step);
      } else {
        rotation_step = static_cast<float>(double{rotation_step} / more);
        if (rotation_step < smallest_step) rotation_step = static_cast<float>(smallest_step);
      }
      show_readout(con, static_cast<float>(double{rotation_step} * 180 / pi), readout_time);
    } else if (key == key_right) {
      // At least one star a press, also where the factor alone rounds back to the count.
      const int scaled = round_even(static_cast<double>(last_star) * more);
      last_star = static_cast<std::int16_t>(std::min<int>(std::max(scaled, last_star + 1), most_stars));
      show_readout(con, int{last_star}, readout_time);
    } else if (key == key_left) {
      const int old_last = last_star;
      const int scaled = round_even(static_cast<double>(last_star) * fewer);
      last_star = static_cast<std::int16_t>(std::max(std::min(scaled, old_last - 1), 1));
      // Also with trails on; the star at the new count comes back in the next frame.
      for (int j = last_star; j <= old_last; ++j) draw_star_cross(con, star_x[j], star_y[j], 0);
      show_readout(con, int{last_star}, readout_time);
    } else {
      return;
    }
  }
}

}  // namespace novalik
