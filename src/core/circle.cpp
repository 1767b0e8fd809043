// Circle outlines: the midpoint circle, clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/framebuffer.hpp"
#include "core/numeric.hpp"

namespace novalik {

namespace {

using i64 = std::int64_t;

void put_clipped(Framebuffer& fb, i64 x, i64 y, std::uint8_t c) {
  if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) fb.put(static_cast<int>(x), static_cast<int>(y), c);
}

// Midpoint circle over one octant, mirrored eight ways, as put(dx, dy) from the centre in a
// fixed order; radius 0 leaves only the centre.
template <typename Put>
void midpoint_circle(i64 r, Put put) {
  i64 px = r, py = 0, err = 1 - r;
  while (px >= py) {
    put(px, py);
    put(-px, py);
    put(px, -py);
    put(-px, -py);
    put(py, px);
    put(-py, px);
    put(py, -px);
    put(-py, -px);
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
}

}  // namespace

void draw_circle(Framebuffer& fb, int x, int y, float radius, int colour) {
  if (std::isnan(radius)) return;
  const std::uint8_t c = draw_colour(colour);
  // A radius is a length: a negative one draws the same circle as its size.
  const i64 r = round_even(std::min(std::fabs(double{radius}), 2e9));

  // Most circles are small discs wholly on the screen: no pixel of them needs a clip.
  if (x - r >= 0 && x + r < screen_width && y - r >= 0 && y + r < screen_height) {
    midpoint_circle(r, [&](i64 dx, i64 dy) { fb.put(x + static_cast<int>(dx), y + static_cast<int>(dy), c); });
    return;
  }

  // Every outline pixel lies within a pixel of distance r, so skip circles that miss the screen.
  const double cx = x, cy = y;
  const double near_x = std::max({0.0, -cx, cx - (screen_width - 1)});
  const double near_y = std::max({0.0, -cy, cy - (screen_height - 1)});
  const double far_x = std::max(std::fabs(cx), std::fabs(cx - (screen_width - 1)));
  const double far_y = std::max(std::fabs(cy), std::fabs(cy - (screen_height - 1)));
  const double rd = static_cast<double>(r);
  // A centre on the screen is never too far, and a radius within the farther side's distance
  // never too large: the common disc asks no square roots.
  const bool centre_on = near_x == 0 && near_y == 0;
  if (!centre_on && rd + 2 < std::hypot(near_x, near_y)) return;
  if (rd - 2 > std::max(far_x, far_y) && rd - 2 > std::hypot(far_x, far_y)) return;

  midpoint_circle(r, [&](i64 dx, i64 dy) { put_clipped(fb, x + dx, y + dy, c); });
}

}  // namespace novalik
