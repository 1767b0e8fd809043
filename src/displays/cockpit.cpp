// Cockpit: stars rushing outwards from the centre, faster as they go, renewed as they leave.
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

constexpr int star_count = 101;
constexpr int last_index = star_count - 1;
constexpr int centre_x = 320;
constexpr int centre_y = 240;
constexpr int ring_depth = 100;
constexpr int ring_count = 5;
constexpr int disc_radius = 500;
// A radius this small would not grow by a whole pixel in a frame.
constexpr std::int16_t least_radius = 11;
constexpr std::int16_t most_stars = 100;
constexpr float more = single(1.1);
constexpr float less = single(0.9);
constexpr float fastest_zoom = 2;
constexpr float slowest_zoom = single(0.05);
constexpr float least_growth = single(0.05);

using StarInts = std::array<std::int16_t, star_count>;
using StarSingles = std::array<float, star_count>;

// Outside x 21..619, y 19..434, just inside the frame.
bool left_star_area(int x, int y) { return x <= 20 || x >= 620 || y <= 18 || y >= 435; }

}  // namespace

void run_cockpit(Console& con, const ProgramValues& program) {
  con.clear_screen();
  const StartValues starts(program.starts, "cockpit");
  SlidingState state{.last_star = static_cast<std::int16_t>(starts.whole("stars")), .trails = starts.on("trails")};
  StarInts star_radius{};
  // Each star's ray, as the angle's cosine and sine: worked out once when the ray is drawn,
  // not every frame the star moves out along it.
  StarSingles star_cos{};
  StarSingles star_sin{};
  StarSingles star_growth{};
  StarInts star_colour{};
  StarInts star_x{};
  StarInts star_y{};
  StarInts star_old_x{};
  StarInts star_old_y{};
  const double pi = program.pi;
  float zoom_speed = static_cast<float>(starts.whole("zoom") / 100.0);
  int next = 0;

  auto aim = [&](int i, float angle) {
    star_cos[i] = cos_single(angle);
    star_sin[i] = sin_single(angle);
  };
  auto place = [&](int i) {
    star_x[i] = round16(centre_x + star_radius[i] * double{star_cos[i]});
    star_y[i] = round16(centre_y + star_radius[i] * double{star_sin[i]});
  };
  // A ray within 101 pixels of the centre, so always inside the star area.
  auto new_ray = [&](int i) {
    star_radius[i] = round16(double{con.random_unit()} * 100 + 1);
    aim(i, static_cast<float>(double{con.random_unit()} * 2 * pi));
    if (star_radius[i] < least_radius) star_radius[i] = least_radius;
    place(i);
  };
  auto new_colour_and_growth = [&](int i) {
    star_colour[i] = round16(double{con.random_unit()} * 15 + 1);
    star_growth[i] = static_cast<float>(double{con.random_unit()} * zoom_speed + least_growth);
  };
  // Four draws: radius, angle, colour, growth.
  auto renew = [&](int i) {
    new_ray(i);
    new_colour_and_growth(i);
  };

  // Ring by ring, each ring's count in proportion to its share of a disc of radius 500.
  bool full = false;
  for (int ring = 0; ring < ring_count && !full; ++ring) {
    const int v = ring * ring_depth;
    const int count =
        round_even(2.0 * state.last_star * ((v + 50.0) / disc_radius) * (double{ring_depth} / disc_radius));
    for (int n = 0; n <= count; ++n) {
      if (next > last_index) {
        full = true;
        break;
      }
      const int i = next;
      star_radius[i] = round16(v + 1 + double{con.random_unit()} * 100);
      if (star_radius[i] < least_radius) star_radius[i] = least_radius;
      aim(i, static_cast<float>(double{con.random_unit()} * 2 * pi));
      place(i);
      if (left_star_area(star_x[i], star_y[i])) new_ray(i);
      new_colour_and_growth(i);
      ++next;
    }
  }
  // The rest of the table gets moving stars too, so the right arrow never shows a dead one.
  for (int i = next; i <= last_index; ++i) renew(i);
  if (starts.on("frame")) switch_frame(con, state.surround_colour);

  for (;;) {
    const int shown = state.last_star;
    for (int i = 0; i <= shown; ++i) {
      star_old_x[i] = star_x[i];
      star_old_y[i] = star_y[i];
      star_radius[i] = round16(star_radius[i] * (double{star_growth[i]} + 1));
      place(i);
      if (left_star_area(star_x[i], star_y[i])) renew(i);
      // The screen memory the drawing below reaches, scattered over the screen, loads meanwhile.
      con.framebuffer().prefetch(star_old_x[i], star_old_y[i]);
      con.framebuffer().prefetch(star_x[i], star_y[i]);
    }

    for (int i = 0; i <= shown; ++i) {
      if (!state.trails) con.set_pixel(star_old_x[i], star_old_y[i], 0);
      con.set_pixel(star_x[i], star_y[i], star_colour[i]);
    }

    const SlidingKey key = sliding_key(con, state, most_stars, [&](int j) { con.set_pixel(star_x[j], star_y[j], 0); });
    if (key == SlidingKey::leave) return;
    if (key != SlidingKey::up && key != SlidingKey::down) continue;
    // Stars in flight keep their growth; each takes the new speed when it is renewed.
    if (key == SlidingKey::up) {
      zoom_speed = static_cast<float>(double{zoom_speed} * more);
      if (zoom_speed > fastest_zoom) zoom_speed = fastest_zoom;
    } else {
      zoom_speed = static_cast<float>(double{zoom_speed} * less);
      if (zoom_speed < slowest_zoom) zoom_speed = slowest_zoom;
    }
    show_readout(con, static_cast<float>(double{zoom_speed} * 100), state.readout_time);
  }
}

}  // namespace novalik
