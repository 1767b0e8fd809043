// Raster operations over the indexed screen: lines and boxes (circles and flood fills have files of their own).
#include "core/framebuffer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/numeric.hpp"

namespace novalik {

namespace {

using i64 = std::int64_t;

void row_clipped(Framebuffer& fb, i64 y, i64 x_first, i64 x_last, std::uint8_t c) {
  if (y < 0 || y >= screen_height) return;
  x_first = std::max<i64>(x_first, 0);
  x_last = std::min<i64>(x_last, screen_width - 1);
  if (x_first <= x_last) fb.put_span(static_cast<int>(y), static_cast<int>(x_first), static_cast<int>(x_last), c);
}

void column_clipped(Framebuffer& fb, i64 x, i64 y_first, i64 y_last, std::uint8_t c) {
  if (x < 0 || x >= screen_width) return;
  y_first = std::max<i64>(y_first, 0);
  y_last = std::min<i64>(y_last, screen_height - 1);
  if (y_first <= y_last) fb.put_column(static_cast<int>(x), static_cast<int>(y_first), static_cast<int>(y_last), c);
}

// Up to this size the line arithmetic below is exact in 64 bits.
constexpr i64 exact_coordinate = i64{1} << 24;
// Lines with wilder ends are first cut to this box round the screen.
constexpr double cut_box = 1 << 20;

// Cuts (x1, y1)-(x2, y2) to the cut box; false when it misses it.
bool cut_line(i64& x1, i64& y1, i64& x2, i64& y2) {
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(x1) + cut_box, cut_box - static_cast<double>(x1),
                       static_cast<double>(y1) + cut_box, cut_box - static_cast<double>(y1)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const double ox = static_cast<double>(x1), oy = static_cast<double>(y1);
  x1 = std::llround(ox + t0 * dx);
  y1 = std::llround(oy + t0 * dy);
  x2 = std::llround(ox + t1 * dx);
  y2 = std::llround(oy + t1 * dy);
  return true;
}

}  // namespace

// Any line, clipped to the screen; kept apart so the common short lines pay none of its set-up.
void draw_any_line(Framebuffer& fb, int x1, int y1, int x2, int y2, std::uint8_t c) {
  i64 ax = x1, ay = y1, bx = x2, by = y2;
  if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > exact_coordinate &&
      !cut_line(ax, ay, bx, by))
    return;
  if (ay == by) return row_clipped(fb, ay, std::min(ax, bx), std::max(ax, bx), c);
  if (ax == bx) return column_clipped(fb, ax, std::min(ay, by), std::max(ay, by), c);

  // Step t = 0..len along the major axis moves the minor coordinate by
  // m(t) = floor((2 t rise + len) / (2 len)): the nearest pixel, halves away from the start.
  // The on-screen range of t is solved for directly, so far-off ends cost nothing.
  const i64 dx = std::abs(bx - ax), dy = std::abs(by - ay);
  const bool x_major = dx >= dy;
  const i64 len = x_major ? dx : dy, rise = x_major ? dy : dx;
  const i64 a0 = x_major ? ax : ay, b0 = x_major ? ay : ax;
  const i64 sa = (x_major ? bx > ax : by > ay) ? 1 : -1;
  const i64 sb = (x_major ? by > ay : bx > ax) ? 1 : -1;
  const i64 a_max = x_major ? screen_width - 1 : screen_height - 1;
  const i64 b_max = x_major ? screen_height - 1 : screen_width - 1;

  i64 t_lo = sa > 0 ? -a0 : a0 - a_max;
  i64 t_hi = sa > 0 ? a_max - a0 : a0;
  t_lo = std::max<i64>(t_lo, 0);
  t_hi = std::min(t_hi, len);
  const i64 m_lo = sb > 0 ? -b0 : b0 - b_max;
  const i64 m_hi = std::min(sb > 0 ? b_max - b0 : b0, rise);
  if (m_hi < 0 || m_lo > rise) return;
  // m(t) >= k  <=>  2 t rise >= len (2k - 1);  m(t) <= k  <=>  2 t rise <= len (2k + 1) - 1.
  if (m_lo > 0) t_lo = std::max(t_lo, (len * (2 * m_lo - 1) + 2 * rise - 1) / (2 * rise));
  t_hi = std::min(t_hi, (len * (2 * m_hi + 1) - 1) / (2 * rise));
  if (t_lo > t_hi) return;

  const i64 num = 2 * t_lo * rise + len;
  i64 m = num / (2 * len), rem = num % (2 * len);
  for (i64 t = t_lo; t <= t_hi; ++t) {
    const i64 a = a0 + sa * t, b = b0 + sb * m;
    if (x_major)
      fb.put(static_cast<int>(a), static_cast<int>(b), c);
    else
      fb.put(static_cast<int>(b), static_cast<int>(a), c);
    rem += 2 * rise;
    if (rem >= 2 * len) {
      rem -= 2 * len;
      ++m;
    }
  }
}

void draw_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour) {
  const std::uint8_t c = draw_colour(colour);
  const i64 left = std::min(x1, x2), right = std::max(x1, x2);
  const i64 top = std::min(y1, y2), bottom = std::max(y1, y2);
  row_clipped(fb, top, left, right, c);
  row_clipped(fb, bottom, left, right, c);
  column_clipped(fb, left, top + 1, bottom - 1, c);
  column_clipped(fb, right, top + 1, bottom - 1, c);
}

}  // namespace novalik
