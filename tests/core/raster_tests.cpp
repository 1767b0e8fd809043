// Tests of the raster operations, their clipping and dirty tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/framebuffer.hpp"

namespace novalik {
namespace {

using Point = std::pair<int, int>;
using Points = std::set<Point>;

// Clears the marks after construction, so that whatever a test later finds dirty, drawn or
// recorded comes from its own drawing. Callers also count on every pixel starting as colour 0.
std::unique_ptr<Framebuffer> blank_screen() {
  auto fb = std::make_unique<Framebuffer>();
  fb->clear_dirty();
  return fb;
}

// Collects coordinates into an ordered set, so two drawings can be compared as a whole whatever
// order their pixels were written in.
Points pixels_not(const Framebuffer& fb, int colour) {
  Points out;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (fb.at(x, y) != colour) out.insert({x, y});
  return out;
}

int count_of(const Framebuffer& fb, int colour) {
  int n = 0;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) n += fb.at(x, y) == colour;
  return n;
}

// The dirty tiles, the pixels marked drawn and the recorded first writes must be exactly
// those of the changed pixels (each drawn once from a blank screen, which they change).
void expect_dirty_tiles_match(const Framebuffer& fb, const Points& changed) {
  // Three records of the same drawing are checked separately against the changed pixels: the
  // per-pixel marks, the list of first writes and the tile flags. A fault in one cannot hide
  // behind the others.
  Points marked;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (fb.drawn(x, y)) marked.insert({x, y});
  EXPECT_EQ(marked, changed);
  Points written;
  for (const Framebuffer::FirstWrite& w : fb.first_writes()) {
    // The index counts row by row, so with 640 pixels to a row index 6405 is x = 5, y = 10.
    const Point p{static_cast<int>(w.index() % screen_width), static_cast<int>(w.index() / screen_width)};
    // The insert reports false when the pixel is already in the set, which is how a second record
    // of one pixel shows up.
    EXPECT_TRUE(written.insert(p).second) << "written twice: " << p.first << "," << p.second;
    EXPECT_EQ(w.before(), 0);
  }
  EXPECT_EQ(written, changed);
  std::set<Point> tiles;
  for (const auto& [x, y] : changed) tiles.insert({x / Framebuffer::tile_size, y / Framebuffer::tile_size});
  std::set<Point> dirty;
  for (int ty = 0; ty < Framebuffer::tiles_y; ++ty)
    for (int tx = 0; tx < Framebuffer::tiles_x; ++tx)
      if (fb.tile_dirty(tx, ty)) dirty.insert({tx, ty});
  EXPECT_EQ(dirty, tiles);
  // The count is compared with the flags just collected, so a counter that drifts away from the
  // flags fails here.
  EXPECT_EQ(fb.dirty_count(), static_cast<int>(dirty.size()));
}

// One drawing and its full result. The colour must not be 0, because the test finds lit pixels by
// their difference from 0; an empty lit set says that nothing may be drawn, and the colour then
// goes unchecked.
struct DrawCase {
  const char* name;
  std::function<void(Framebuffer&)> draw;
  int colour;  // every lit pixel has this colour
  Points lit;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class RasterDraw : public testing::TestWithParam<DrawCase> {};

// The comparison of whole sets catches both missing and surplus pixels. The lit pixels read back
// from the screen then serve as the changed set for the dirty marks, which holds because each case
// starts from a blank screen.
TEST_P(RasterDraw, LightsExactlyTheExpectedPixelsAndTiles) {
  const DrawCase& c = GetParam();
  auto fb = blank_screen();
  c.draw(*fb);
  const Points lit = pixels_not(*fb, 0);
  EXPECT_EQ(lit, c.lit);
  for (const auto& [x, y] : lit) EXPECT_EQ(fb->at(x, y), c.colour) << x << "," << y;
  expect_dirty_tiles_match(*fb, lit);
}

// Both ends are included, and x1 must not exceed x2 or the set comes out empty.
Points span(int x1, int x2, int y) {
  Points p;
  for (int x = x1; x <= x2; ++x) p.insert({x, y});
  return p;
}
Points column(int x, int y1, int y2) {
  Points p;
  for (int y = y1; y <= y2; ++y) p.insert({x, y});
  return p;
}
Points diagonal(int first, int last) {
  Points p;
  for (int i = first; i <= last; ++i) p.insert({i, i});
  return p;
}
// The union drops duplicates, so box corners that belong to both a row and a column may be listed
// twice.
Points join(std::initializer_list<Points> parts) {
  Points p;
  for (const Points& part : parts) p.insert(part.begin(), part.end());
  return p;
}

// The slope is 2/5, so y passes through 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1, 1, 2,
// 2. No step is a tie, so the reversed line must light the same pixels.
const Points shallow_line = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
// The same slope with the axes swapped: x goes 1, 1.4, 1.8, 2.2, 2.6, 3 as y goes from 1 to 6, one
// pixel per row.
const Points steep_line = {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 6}};

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterDraw,
    testing::Values(
        DrawCase{"PixelOnScreen", [](Framebuffer& fb) { set_pixel(fb, 639, 479, 3); }, 3, {{639, 479}}},
        DrawCase{"PixelsOffEachEdge",
                 [](Framebuffer& fb) {
                   // These sit one step outside each edge. In a row-by-row index (-1, 5) would be
                   // the last pixel of row 4 and (640, 5) the first of row 6, so a missing check
                   // on x would light a pixel on the wrong row rather than fail visibly.
                   set_pixel(fb, -1, 5, 3);
                   set_pixel(fb, 640, 5, 3);
                   set_pixel(fb, 5, -1, 3);
                   set_pixel(fb, 5, 480, 3);
                   set_pixel(fb, -30000, 30000, 3);
                 },
                 3,
                 {}},
        DrawCase{"PixelColour16DrawsAs15", [](Framebuffer& fb) { set_pixel(fb, 1, 1, 16); }, 15, {{1, 1}}},
        DrawCase{"LineOfOnePoint", [](Framebuffer& fb) { draw_line(fb, 5, 5, 5, 5, 2); }, 2, {{5, 5}}},
        DrawCase{"ShallowLineBothEnds", [](Framebuffer& fb) { draw_line(fb, 0, 0, 5, 2, 2); }, 2, shallow_line},
        DrawCase{"ShallowLineReversed", [](Framebuffer& fb) { draw_line(fb, 5, 2, 0, 0, 2); }, 2, shallow_line},
        DrawCase{"SteepLineBothEnds", [](Framebuffer& fb) { draw_line(fb, 1, 1, 3, 6, 2); }, 2, steep_line},
        DrawCase{"SteepLineReversed", [](Framebuffer& fb) { draw_line(fb, 3, 6, 1, 1, 2); }, 2, steep_line},
        // Rows and columns wholly on the screen, either way round, to the last row and column.
        DrawCase{"RowOnScreenReversed", [](Framebuffer& fb) { draw_line(fb, 639, 479, 636, 479, 6); }, 6,
                 span(636, 639, 479)},
        DrawCase{"ColumnOnScreenReversed", [](Framebuffer& fb) { draw_line(fb, 639, 479, 639, 474, 6); }, 6,
                 column(639, 474, 479)},
        DrawCase{"LineClippedAtLeft", [](Framebuffer& fb) { draw_line(fb, -30000, 10, 3, 10, 4); }, 4, span(0, 3, 10)},
        DrawCase{"LineClippedAtRight", [](Framebuffer& fb) { draw_line(fb, 636, 0, 30000, 0, 4); }, 4,
                 span(636, 639, 0)},
        DrawCase{"LineClippedAtTop", [](Framebuffer& fb) { draw_line(fb, 7, -30000, 7, 1, 4); }, 4, column(7, 0, 1)},
        DrawCase{"LineClippedAtBottom", [](Framebuffer& fb) { draw_line(fb, 2, 478, 2, 30000, 4); }, 4,
                 column(2, 478, 479)},
        DrawCase{"DiagonalFromFarOff",
                 [](Framebuffer& fb) { draw_line(fb, -30000, -30000, 2, 2, 5); },
                 5,
                 {{0, 0}, {1, 1}, {2, 2}}},
        DrawCase{
            "DiagonalThroughCorner", [](Framebuffer& fb) { draw_line(fb, 637, 481, 641, 477, 5); }, 5, {{639, 479}}},
        // Lines that leave the screen exactly where the next step is a tie.
        DrawCase{"LineLeavingTheBottomAtATie",
                 [](Framebuffer& fb) { draw_line(fb, 636, 478, 640, 480, 5); },
                 5,
                 {{636, 478}, {637, 479}, {638, 479}}},
        DrawCase{"LineLeavingTheRightAtATie",
                 [](Framebuffer& fb) { draw_line(fb, 638, 100, 640, 104, 5); },
                 5,
                 {{638, 100}, {639, 101}, {639, 102}}},
        DrawCase{"LineBetweenTheExtremesOfInt",
                 [](Framebuffer& fb) {
                   // The ends are 2^32 - 1 apart on each axis, more than an int can hold, so the
                   // line has to be clipped in wider arithmetic. It runs along y = x and therefore
                   // meets the screen from (0, 0) to (479, 479).
                   draw_line(fb, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 5);
                 },
                 5, diagonal(0, 479)},
        DrawCase{"LinePassingBesideTheScreen", [](Framebuffer& fb) { draw_line(fb, -10, -10, 700, -1, 5); }, 5, {}},
        DrawCase{"LineColour99DrawsAs15", [](Framebuffer& fb) { draw_line(fb, 0, 0, 5, 2, 99); }, 15, shallow_line},
        DrawCase{"BoxCornersInAnyOrder", [](Framebuffer& fb) { draw_box(fb, 4, 3, 1, 1, 6); }, 6,
                 join({span(1, 4, 1), span(1, 4, 3), {{1, 2}, {4, 2}}})},
        DrawCase{"BoxOfOneColumn", [](Framebuffer& fb) { draw_box(fb, 2, 4, 2, 2, 6); }, 6, column(2, 2, 4)},
        DrawCase{"BoxClippedTopLeft", [](Framebuffer& fb) { draw_box(fb, -5, -5, 2, 2, 6); }, 6,
                 join({span(0, 2, 2), column(2, 0, 2)})},
        DrawCase{"BoxAroundTheScreenIsInvisible", [](Framebuffer& fb) { draw_box(fb, -1, -1, 640, 480, 6); }, 6, {}},
        DrawCase{"BoxBetweenTheExtremesOfInt",
                 [](Framebuffer& fb) {
                   // The left and right sides lie off the screen, so what remains is the two full
                   // rows. The x corners are given in reverse, which makes the ordering of corners
                   // work at the limits of int as well.
                   draw_box(fb, std::numeric_limits<int>::max(), 5, std::numeric_limits<int>::min(), 10, 6);
                 },
                 6, join({span(0, 639, 5), span(0, 639, 10)})},
        DrawCase{"BoxOnTheScreenEdges", [](Framebuffer& fb) { draw_box(fb, 0, 0, 639, 479, 16); }, 15,
                 join({span(0, 639, 0), span(0, 639, 479), column(0, 0, 479), column(639, 0, 479)})},
        DrawCase{"CircleRadius0IsTheCentre", [](Framebuffer& fb) { draw_circle(fb, 10, 10, 0.0f, 1); }, 1, {{10, 10}}},
        DrawCase{"CircleRadiusHalfRoundsTo0", [](Framebuffer& fb) { draw_circle(fb, 10, 10, 0.5f, 1); }, 1, {{10, 10}}},
        DrawCase{"CircleRadius1",
                 [](Framebuffer& fb) { draw_circle(fb, 10, 10, 1.0f, 1); },
                 1,
                 {{9, 10}, {11, 10}, {10, 9}, {10, 11}}},
        DrawCase{
            "CircleClippedAtCorner", [](Framebuffer& fb) { draw_circle(fb, 0, 0, 1.0f, 16); }, 15, {{1, 0}, {0, 1}}},
        DrawCase{
            "CircleCentredOffScreen", [](Framebuffer& fb) { draw_circle(fb, 640, 100, 1.0f, 1); }, 1, {{639, 100}}},
        DrawCase{"CircleNaNRadiusDrawsNothing",
                 [](Framebuffer& fb) { draw_circle(fb, 10, 10, std::numeric_limits<float>::quiet_NaN(), 1); },
                 1,
                 {}},
        DrawCase{
            "CircleAroundTheScreenIsInvisible", [](Framebuffer& fb) { draw_circle(fb, 320, 240, 1e30f, 1); }, 1, {}}),
    [](const testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.name); });

// The ideal line through the ends, as exact integers: the pixel at major step a has its minor
// coordinate within half a pixel of it.
struct IdealLine {
  // a is the major axis, the one the line steps along, and b the minor one. The fields are 64 bits
  // wide because products reach about 2 * 30840 * 30840, or 1.9e9, and two of them are subtracted.
  std::int64_t a1, b1, a2, b2;
  // Gives twice the minor distance from the line, multiplied by a2 - a1, so no division is needed.
  // A pixel is within half a pixel when the absolute value is at most |a2 - a1|. For (0, 0) to (5,
  // 2) at a = 1, b = 0 gives -4 and passes, while b = 1 gives 6, above 5, and fails.
  std::int64_t twice_error(std::int64_t a, std::int64_t b) const {
    return 2 * (b - b1) * (a2 - a1) - 2 * (a - a1) * (b2 - b1);
  }
};

TEST(RasterLine, ClippedLinesKeepTheNearestPixelOfEveryOnScreenStep) {
  std::mt19937 gen(12345);
  // The near range overhangs the 640 by 480 screen on every side. Even rounds start from the far
  // range and end in the near one, so their clipped part can be very long.
  std::uniform_int_distribution<int> near(-200, 840), far(-30000, 30000);
  for (int i = 0; i < 300; ++i) {
    const bool wild = i % 2 == 0;
    const int x1 = wild ? far(gen) : near(gen), y1 = wild ? far(gen) : near(gen);
    const int x2 = near(gen), y2 = near(gen);
    // A single point has no major axis to step along, and the division by a2 - a1 below would be
    // by zero.
    if (x1 == x2 && y1 == y2) continue;
    auto fb = blank_screen();
    draw_line(*fb, x1, y1, x2, y2, 9);
    const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // Steep lines swap x and y here, so everything below reasons in a and b alone and turns back
    // to x and y just to read a pixel.
    const IdealLine ideal = x_major ? IdealLine{x1, y1, x2, y2} : IdealLine{y1, x1, y2, x2};
    const std::int64_t len = std::abs(ideal.a2 - ideal.a1);
    const int a_size = x_major ? screen_width : screen_height, b_size = x_major ? screen_height : screen_width;
    const std::int64_t a_lo = std::min(ideal.a1, ideal.a2), a_hi = std::max(ideal.a1, ideal.a2);
    for (int a = 0; a < a_size; ++a) {
      int lit = 0;
      bool nearest_on_screen = true;
      // The whole minor axis is scanned at each step, so a stray pixel far from the line is
      // noticed as well as a misplaced one.
      for (int b = 0; b < b_size; ++b) {
        const int x = x_major ? a : b, y = x_major ? b : a;
        if (fb->at(x, y) == 0) continue;
        ++lit;
        ASSERT_TRUE(a >= a_lo && a <= a_hi) << "line " << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_LE(std::abs(ideal.twice_error(a, b)), len) << "line " << x1 << "," << y1 << " " << x2 << "," << y2;
      }
      // No pixel is owed beyond the ends; the scan above has already made sure that none is lit
      // there.
      if (a < a_lo || a > a_hi) continue;
      // The nearest pixel, or both of a tie, must lie on the screen to be owed.
      const double b_ideal =
          static_cast<double>(ideal.b1) +
          static_cast<double>((a - ideal.a1) * (ideal.b2 - ideal.b1)) / static_cast<double>(ideal.a2 - ideal.a1);
      // The double gives a starting point and no verdict. The nearest pixel is the floor or the
      // one after it, and the loop tries one more on each side so that rounding in the division
      // cannot lose a candidate; the exact integer test then decides.
      const auto b_floor = static_cast<std::int64_t>(std::floor(b_ideal));
      bool any_on_screen = false;
      for (std::int64_t b = b_floor - 1; b <= b_floor + 2; ++b) {
        // At a tie two candidates pass. For (636, 478) to (640, 480) at x = 637 the ideal y is
        // 478.5: 478 gives -4 and 479 gives 4, both within the length of 4.
        if (std::abs(ideal.twice_error(a, b)) > len) continue;
        const bool inside = b >= 0 && b < b_size;
        // Together the two flags separate three cases: all candidates on the screen, none of them,
        // or a tie split by the edge.
        nearest_on_screen &= inside;
        any_on_screen |= inside;
      }
      const std::string what = "step " + std::to_string(a) + " of " + std::to_string(x1) + "," + std::to_string(y1) +
                               " " + std::to_string(x2) + "," + std::to_string(y2);
      // Either pixel of a tie is accepted, but exactly one must be lit.
      if (nearest_on_screen) {
        EXPECT_EQ(lit, 1) << what;
      } else if (!any_on_screen) {
        EXPECT_EQ(lit, 0) << what;
      } else {
        // In a split tie the line may have chosen the pixel off the screen. At x = 639 the line
        // from (636, 478) to (640, 480) has y = 479.5, so 479 may be lit or nothing at all.
        EXPECT_LE(lit, 1) << what;
      }
    }
    // The scan takes any colour but 0 as lit, so the ends are also checked for the colour that was
    // asked for.
    if (on_screen(x1, y1)) {
      EXPECT_EQ(fb->at(x1, y1), 9);
    }
    if (on_screen(x2, y2)) {
      EXPECT_EQ(fb->at(x2, y2), 9);
    }
  }
}

// Each radius is drawn beside its expected whole radius and the two pixel sets are compared, so
// the test depends on the rounding and not on the outline's exact shape.
TEST(RasterCircle, RadiusRoundsToNearestWithHalvesToEven) {
  // 2.5 going down to 2 while 3.5 goes up to 4 tells halves to even apart from halves upward. The
  // pair with -3 holds that the sign of a radius is dropped.
  const std::pair<float, float> cases[] = {{2.5f, 2.0f},  {3.5f, 4.0f},  {1.5f, 2.0f},  {2.49f, 2.0f},
                                           {2.51f, 3.0f}, {-3.0f, 3.0f}, {10.4f, 10.0f}};
  for (const auto& [radius, whole] : cases) {
    auto a = blank_screen(), b = blank_screen();
    draw_circle(*a, 100, 100, radius, 4);
    draw_circle(*b, 100, 100, whole, 4);
    EXPECT_EQ(pixels_not(*a, 0), pixels_not(*b, 0)) << "radius " << radius;
  }
}

TEST(RasterCircle, OutlineIsRoundAndAFillInsideStaysInside) {
  for (int r = 1; r <= 60; ++r) {
    auto fb = blank_screen();
    draw_circle(*fb, 320, 240, static_cast<float>(r), 1);
    for (const auto& [x, y] : pixels_not(*fb, 0)) {
      const double d = std::hypot(x - 320.0, y - 240.0);
      ASSERT_NEAR(d, r, 0.75) << "radius " << r << " pixel " << x << "," << y;
    }
    // The outline is the fill's border, so one gap in it would let the fill pour out over the
    // screen and break the distance check below.
    flood_fill(*fb, 320, 240, 5, 1);
    int inside = 0;
    for (const auto& [x, y] : pixels_not(*fb, 0)) {
      if (fb->at(x, y) != 5) continue;
      ++inside;
      ASSERT_LT(std::hypot(x - 320.0, y - 240.0), r) << "radius " << r;
    }
    // The outline's own pixels are not counted, so the fill falls short of the full area by an
    // amount that grows with the radius. At r = 60 the area is about 11310 and the allowance 242.
    EXPECT_NEAR(inside, 3.14159 * r * r, 4.0 * r + 2) << "radius " << r;
  }
}

// The reference circle spans x 300 to 340 and y 220 to 260, wholly on the screen. Moving its
// pixels to each new centre and dropping those that land outside gives exactly what a clipped
// circle must light.
TEST(RasterCircle, ClippingKeepsExactlyTheOnScreenPart) {
  auto whole = blank_screen();
  draw_circle(*whole, 320, 240, 20.0f, 3);
  const Point centres[] = {{5, 240}, {630, 240}, {320, 3}, {320, 470}, {-10, -10}, {645, 485}};
  for (const auto& [cx, cy] : centres) {
    auto fb = blank_screen();
    draw_circle(*fb, cx, cy, 20.0f, 3);
    Points expected;
    for (const auto& [x, y] : pixels_not(*whole, 0))
      if (on_screen(x - 320 + cx, y - 240 + cy)) expected.insert({x - 320 + cx, y - 240 + cy});
    EXPECT_EQ(pixels_not(*fb, 0), expected) << "centre " << cx << "," << cy;
  }
}

TEST(RasterCircle, HugeCircleFromFarOffReachesTheScreen) {
  auto fb = blank_screen();
  // The rightmost point is at -30000 + 30005 = 5, so just the tip of the circle reaches the
  // screen.
  draw_circle(*fb, -30000, 240, 30005.0f, 2);
  EXPECT_EQ(fb->at(5, 240), 2);
  EXPECT_EQ(fb->at(6, 240), 0);
  for (const auto& [x, y] : pixels_not(*fb, 0)) EXPECT_LE(x, 5);
}

// What the fill must do, the obvious way: every pixel 4-connected to the start through
// pixels not of the border colour, as a mask over the screen.
std::vector<std::uint8_t> reachable(const Framebuffer& fb, int x, int y, int border) {
  // One byte per pixel, all starting at 0, so an early return gives an empty region, matching a
  // fill that does nothing.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(screen_width * screen_height));
  const auto at = [&](int px, int py) -> std::uint8_t& {
    return seen[static_cast<std::size_t>(py) * screen_width + px];
  };
  if (!on_screen(x, y) || fb.at(x, y) == border) return seen;
  std::deque<Point> queue{{x, y}};
  at(x, y) = 1;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    const Point next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& [nx, ny] : next)
      if (on_screen(nx, ny) && fb.at(nx, ny) != border && !at(nx, ny)) {
        // Marking a pixel when it is queued, not when it is taken out, keeps its other neighbours
        // from queueing it again.
        at(nx, ny) = 1;
        queue.push_back({nx, ny});
      }
  }
  return seen;
}

// The colour is compared as passed, without the reduction that turns 16 into 15, so callers must
// give a fill colour from 0 to 15.
void expect_fill_paints_exactly(Framebuffer& fb, int x, int y, int fill, int border) {
  // The region and the copy of the screen have to be taken before the fill, which overwrites the
  // colours they are worked out from.
  const std::vector<std::uint8_t> region = reachable(fb, x, y, border);
  // Copies the whole screen through the pointer to row 0, which relies on the rows lying one after
  // another with no padding.
  const std::vector<std::uint8_t> before(fb.row(0), fb.row(0) + std::ptrdiff_t{screen_width} * screen_height);
  // Drops the marks left by building the picture, so the ones checked below can come from the fill
  // alone.
  fb.clear_dirty();
  flood_fill(fb, x, y, fill, border);
  for (int py = 0; py < screen_height; ++py)
    for (int px = 0; px < screen_width; ++px) {
      const auto i = static_cast<std::size_t>(py) * screen_width + px;
      const std::uint8_t want = region[i] ? static_cast<std::uint8_t>(fill) : before[i];
      ASSERT_EQ(fb.at(px, py), want) << "pixel " << px << "," << py;
      // A fill may mark tiles it repainted in the same colour; it must mark every one it changed.
      if (want != before[i]) {
        ASSERT_TRUE(fb.tile_dirty(px / Framebuffer::tile_size, py / Framebuffer::tile_size));
        ASSERT_TRUE(fb.drawn(px, py)) << "pixel " << px << "," << py;
      }
    }
}

// Compares the fill with the plain search above on noise, whose ragged regions hold many dead ends
// and pockets. The generator's seed is fixed, so a failing round can be repeated.
TEST(RasterFill, MatchesTheConnectedRegionOnRandomScreens) {
  std::mt19937 gen(777);
  // (fill, border) pairs: distinct colours, fill equal to border, and a fill colour already common.
  const std::pair<int, int> colours[] = {{4, 1}, {0, 0}, {2, 2}, {3, 1}};
  for (int round = 0; round < 8; ++round) {
    auto fb = blank_screen();
    std::uniform_int_distribution<int> colour(0, 3);
    // The other draw also gives 1 a quarter of the time, so colour 1 covers 0.35 + 0.65 / 4, about
    // 51 %, of the first four screens and 62.5 % of the rest. Borders 0 and 2 block far fewer
    // pixels, about 16 % and then 12.5 %, and leave much larger regions.
    std::bernoulli_distribution wall(round < 4 ? 0.35 : 0.5);
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x) fb->put(x, y, wall(gen) ? 1 : static_cast<std::uint8_t>(colour(gen)));
    // Eight rounds over four pairs use each pair once at each wall density.
    const auto [fill, border] = colours[round % 4];
    std::uniform_int_distribution<int> px(0, screen_width - 1), py(0, screen_height - 1);
    // The start is drawn again until it is off the border colour, because a fill from the border
    // does nothing and the round would prove little.
    int x = px(gen), y = py(gen);
    while (fb->at(x, y) == border) x = px(gen), y = py(gen);
    expect_fill_paints_exactly(*fb, x, y, fill, border);
  }
}

TEST(RasterFill, StopsAtTheBorderAndPassesThroughItsOwnColour) {
  auto fb = blank_screen();
  draw_box(*fb, 10, 10, 30, 20, 1);
  draw_line(*fb, 20, 11, 20, 19, 4);  // a wall of the fill colour splits the inside
  set_pixel(*fb, 25, 15, 7);
  flood_fill(*fb, 12, 12, 4, 1);
  // The box's inside runs from 11 to 29 and from 11 to 19, 19 by 9 pixels. All of it ends as
  // colour 4, counting the wall that already had it and the single pixel of colour 7.
  EXPECT_EQ(count_of(*fb, 4), 19 * 9);
  EXPECT_EQ(fb->at(25, 15), 4);
  EXPECT_EQ(fb->at(9, 9), 0);
  // The outline is intact: two rows of 21, corners included, and two columns of 9 between them.
  EXPECT_EQ(count_of(*fb, 1), 2 * 21 + 2 * 9);
}

TEST(RasterFill, ReachesOnlyThroughEdgesNotCorners) {
  auto fb = blank_screen();
  // The pixels of this diagonal touch at their corners only, so a fill that also stepped
  // diagonally would slip through it.
  draw_line(*fb, 0, 10, 10, 0, 1);
  flood_fill(*fb, 0, 0, 2, 1);
  // Rows 0 to 9 hold 10, 9, and so on down to 1 pixels before the diagonal, which makes 55.
  EXPECT_EQ(count_of(*fb, 2), 55);  // the triangle above the diagonal
  EXPECT_EQ(fb->at(10, 10), 0);
}

TEST(RasterFill, FillUpToItsOwnColourClearsTouchingShapes) {
  // Blanking a disc with fill 0 up to 0 takes every non-black pixel joined to it, and no other.
  auto fb = blank_screen();
  draw_circle(*fb, 100, 100, 10.0f, 1);
  flood_fill(*fb, 100, 100, 3, 1);
  // Its left end, 118 - 8, falls on x = 110, the right end of the first circle, so the two shapes
  // are joined.
  draw_circle(*fb, 118, 100, 8.0f, 1);  // overlaps the first
  flood_fill(*fb, 118, 100, 6, 1);
  draw_circle(*fb, 300, 300, 5.0f, 1);  // apart
  flood_fill(*fb, 300, 300, 6, 1);
  Points apart;
  for (const auto& [x, y] : pixels_not(*fb, 0))
    if (x > 200) apart.insert({x, y});
  // With border 0 the fill crosses colours 1, 3 and 6 alike and stops at black, which removes both
  // joined discs.
  flood_fill(*fb, 100, 100, 0, 0);
  EXPECT_EQ(pixels_not(*fb, 0), apart);
  // Guards the comparison above, which two empty sets would also satisfy.
  EXPECT_FALSE(apart.empty());
}

TEST(RasterFill, DoesNothingFromTheBorderColourOrOffTheScreen) {
  auto fb = blank_screen();
  draw_box(*fb, 0, 0, 20, 20, 7);
  // The box has marked its own tiles; without this the last check could not tell them from marks
  // made by a fill.
  fb->clear_dirty();
  flood_fill(*fb, 0, 0, 8, 7);   // on the border colour
  flood_fill(*fb, 5, 5, 8, 0);   // on the border colour 0
  flood_fill(*fb, -1, 5, 8, 7);  // off each edge
  flood_fill(*fb, 640, 5, 8, 7);
  flood_fill(*fb, 5, -1, 8, 7);
  flood_fill(*fb, 5, 480, 8, 7);
  EXPECT_EQ(count_of(*fb, 8), 0);
  EXPECT_FALSE(fb->any_dirty());
}

TEST(RasterFill, FillsTheWholeScreenAndTheFrameSurround) {
  auto fb = blank_screen();
  // No pixel has the border colour 7, so nothing stops the fill short of the screen's edges.
  flood_fill(*fb, 320, 240, 8, 7);
  EXPECT_EQ(count_of(*fb, 8), screen_width * screen_height);
  EXPECT_EQ(fb->dirty_count(), Framebuffer::tiles_x * Framebuffer::tiles_y);

  fb->fill(0);
  // The box is 603 by 420 with its outline and 601 by 418 inside. It leaves a margin on all four
  // sides, so a fill from (10, 10) must travel right round it without getting in.
  draw_box(*fb, 19, 17, 621, 436, 7);
  flood_fill(*fb, 10, 10, 8, 7);
  EXPECT_EQ(count_of(*fb, 0), 601 * 418);
  EXPECT_EQ(count_of(*fb, 8), screen_width * screen_height - 603 * 420);
}

TEST(RasterFill, RepeatedFillsOfTheSameRegionEachRepaintIt) {
  // Scratch left over from one fill must not stop the next.
  auto fb = blank_screen();
  draw_circle(*fb, 50, 50, 6.0f, 1);
  // Colour 2 comes back after 3, so the same region is filled again in a colour it had before; 16
  // is stored as 15.
  for (int colour : {2, 3, 2, 16}) {
    flood_fill(*fb, 50, 50, colour, 1);
    EXPECT_EQ(fb->at(50, 50), draw_colour(colour));
    // The outline's left end is at x = 44, so this pixel is the last one inside it and shows that
    // the fill reached the edge.
    EXPECT_EQ(fb->at(45, 50), draw_colour(colour));
  }
  flood_fill(*fb, 0, 0, 5, 1);
  EXPECT_EQ(fb->at(639, 479), 5);
  // The fill of the surroundings leaves the disc as the last round painted it.
  EXPECT_EQ(fb->at(50, 50), 15);
}

TEST(RasterDirty, WritesMarkTheirTilesAndFillMarksAll) {
  auto fb = blank_screen();
  EXPECT_FALSE(fb->any_dirty());
  // This pixel and the next fall in the same tile, (1, 2), which must be counted once.
  set_pixel(*fb, 9, 17, 1);
  set_pixel(*fb, 10, 18, 1);
  EXPECT_TRUE(fb->tile_dirty(1, 2));
  EXPECT_EQ(fb->dirty_count(), 1);
  draw_line(*fb, -50, 100, 30000, 100, 2);
  // The clipped line crosses every tile of one row, and that row is not the one already marked, so
  // the counts add up.
  EXPECT_EQ(fb->dirty_count(), 1 + Framebuffer::tiles_x);
  fb->clear_dirty();
  EXPECT_FALSE(fb->any_dirty());
  fb->fill(3);
  EXPECT_TRUE(fb->all_dirty());
  EXPECT_TRUE(fb->any_dirty());
}

// A write of the colour a pixel already has changes nothing to show and is not recorded, by
// each way of writing; a later change in the same frame is then recorded with the colour the
// pixel had when the frame began, and only the pixels that differ are.
TEST(RasterDirty, RepaintingTheSameColoursRecordsNothingAndAChangeStillRecordsItsFirstColour) {
  using Write = std::function<void(Framebuffer&, int y, const std::uint8_t* colours)>;
  constexpr int x0 = 60, count = 20;  // crosses a 64-pixel word of the drawn marks
  // Each entry writes the same 20 colours by another route, so one set of expectations holds all
  // three to the same behaviour.
  const std::pair<const char*, Write> writes[] = {
      {"put",
       [](Framebuffer& fb, int y, const std::uint8_t* c) {
         for (int k = 0; k < count; ++k) fb.put(x0 + k, y, c[k]);
       }},
      {"put_row", [](Framebuffer& fb, int y, const std::uint8_t* c) { fb.put_row(x0, y, c, count); }},
      {"put_span",
       [](Framebuffer& fb, int y, const std::uint8_t* c) {
         // A span takes one colour and includes both its ends, so the colours are cut into runs.
         // The starting colours become two spans, x 60 to 69 and 70 to 79.
         for (int k = 0; k < count;) {  // the runs of one colour
           int end = k;
           while (end + 1 < count && c[end + 1] == c[k]) ++end;
           fb.put_span(y, x0 + k, x0 + end, c[k]);
           k = end + 1;
         }
       }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    auto fb = blank_screen();
    const int y = 7;
    std::uint8_t start[count], mixed[count];
    for (int k = 0; k < count; ++k) {
      start[k] = static_cast<std::uint8_t>(k < 10 ? 5 : 9);
      mixed[k] = static_cast<std::uint8_t>(k % 3 == 0 ? 12 : start[k]);  // every third pixel changes
    }
    // Writing the starting colours and then clearing the marks makes them the picture at the
    // beginning of the frame, against which later writes are judged.
    write(*fb, y, start);
    fb->clear_dirty();

    write(*fb, y, start);
    EXPECT_FALSE(fb->any_dirty());
    for (int k = 0; k < count; ++k) EXPECT_FALSE(fb->drawn(x0 + k, y)) << k;

    write(*fb, y, mixed);
    // After the first pass the changed pixels already hold 12; recording them again would give a
    // duplicate or the wrong earlier colour, both caught below.
    write(*fb, y, mixed);  // drawn twice, recorded once
    Points recorded;
    for (const Framebuffer::FirstWrite& w : fb->first_writes()) {
      const int x = static_cast<int>(w.index() % screen_width);
      EXPECT_TRUE(recorded.insert({x, static_cast<int>(w.index() / screen_width)}).second) << x;
      EXPECT_EQ(w.before(), start[x - x0]) << x;
    }
    Points changed;
    // The changed pixels are k = 0, 3 and so on to 18, seven of the twenty; the others were
    // rewritten in their own colour and must not appear.
    for (int k = 0; k < count; k += 3) changed.insert({x0 + k, y});
    EXPECT_EQ(recorded, changed);
    for (int k = 0; k < count; ++k) EXPECT_EQ(fb->at(x0 + k, y), mixed[k]) << k;
  }
}

}  // namespace
}  // namespace novalik
