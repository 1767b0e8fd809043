// The circle's and the fill's fast paths against the plain drawing they stand in for: the same
// pixels, and the same first writes in the same order, so a present sends the same thing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "core/disc_reference.hpp"
#include "core/framebuffer.hpp"

namespace novalik {
namespace {

// The screen under test and the same screen drawn by the reference, operation for operation.
struct Pair {
  std::unique_ptr<Framebuffer> fast = std::make_unique<Framebuffer>();
  std::unique_ptr<Framebuffer> plain = std::make_unique<Framebuffer>();
  FillScratch fast_scratch, plain_scratch;

  void circle(int x, int y, float radius, int colour) {
    draw_circle(*fast, x, y, radius, colour);
    reference::draw_circle(*plain, x, y, radius, colour);
  }
  void fill(int x, int y, int fill_colour, int border) {
    flood_fill(*fast, x, y, fill_colour, border, fast_scratch);
    reference::flood_fill(*plain, x, y, fill_colour, border, plain_scratch);
  }
  void clear_dirty() {
    fast->clear_dirty();
    plain->clear_dirty();
  }
  // Stops at the first difference: one is enough to show, and the rest follow from it.
  void expect_same(const std::string& what) const {
    for (int y = 0; y < screen_height; ++y)
      ASSERT_EQ(std::memcmp(fast->row(y), plain->row(y), screen_width), 0) << what << ": row " << y;
    const auto got = fast->first_writes(), want = plain->first_writes();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i].packed, want[i].packed) << what << ": first write " << i;
    ASSERT_EQ(fast->all_dirty(), plain->all_dirty()) << what;
  }
};

// Where the fast paths' boxes and windows meet the screen's edges and corners.
constexpr int edge_x[] = {-7,  -1,  0,   1,   5,   7,   8,   9,   31,  32,  33, 320,
                          606, 607, 608, 630, 632, 633, 634, 638, 639, 640, 646};
constexpr int edge_y[] = {-7, -1, 0, 1, 5, 6, 31, 32, 33, 240, 446, 447, 448, 473, 474, 478, 479, 480, 486};

TEST(DiscFastPaths, CirclesAndTheirFillsAtTheEdgesMatchThePlainDrawing) {
  const float radii[] = {0, 1, 2, 3, 5, 6, 7, 9, 12};
  Pair pair;
  pair.clear_dirty();
  for (const int x : edge_x)
    for (const int y : edge_y)
      for (const float r : radii) {
        const std::string what =
            "circle " + std::to_string(x) + "," + std::to_string(y) + " radius " + std::to_string(r);
        pair.circle(x, y, r, 1);
        pair.expect_same(what);
        pair.fill(x, y, 2 + static_cast<int>(r), 1);
        pair.expect_same(what + ", filled");
        // Black up to black takes the disc and whatever touches it: discs drawn before, here.
        pair.fill(x, y, 0, 0);
        pair.expect_same(what + ", cleared");
        pair.clear_dirty();
        if (::testing::Test::HasFatalFailure()) return;
      }
}

// Discs anywhere, the edges included, most small and some past the fast fill's box, each step
// clearing one black up to black and redrawing it one larger, as the disc display does; a
// frame's worth of steps between the takings of the changes.
TEST(DiscFastPaths, FieldsOfDiscsMatchThePlainDrawingStepForStep) {
  struct Disc {
    int x, y, colour, radius, largest;
  };
  std::mt19937 gen(35);
  std::uniform_int_distribution<int> px(-6, screen_width + 5), py(-6, screen_height + 5), colour(1, 15);
  std::uniform_int_distribution<int> small(1, 6), large(7, 45), pick(0, 299);
  std::bernoulli_distribution big(0.15);
  std::vector<Disc> field(300);
  Pair pair;
  for (Disc& d : field) {
    d = {px(gen), py(gen), colour(gen), 0, big(gen) ? large(gen) : small(gen)};
    d.radius = d.largest / 2;
    pair.circle(d.x, d.y, static_cast<float>(d.radius), 1);
    pair.fill(d.x, d.y, d.colour, 1);
  }
  pair.expect_same("field drawn");
  pair.clear_dirty();
  for (int step = 0; step < 3000 && !::testing::Test::HasFatalFailure(); ++step) {
    Disc& d = field[static_cast<std::size_t>(pick(gen))];
    pair.fill(d.x, d.y, 0, 0);
    d.radius = (d.radius + 1) % d.largest;
    pair.circle(d.x, d.y, static_cast<float>(d.radius), 1);
    pair.fill(d.x, d.y, d.colour, 1);
    pair.expect_same("step " + std::to_string(step));
    if (step % 8 == 7) pair.clear_dirty();
  }
}

// Noise of walls and colours: runs of every length, begun and ended anywhere about a seed.
TEST(DiscFastPaths, FillsOfNoiseMatchThePlainFill) {
  std::mt19937 gen(53);
  const std::pair<int, int> colours[] = {{4, 1}, {0, 0}, {2, 2}, {3, 1}};
  for (int round = 0; round < 12; ++round) {
    Pair pair;
    std::uniform_int_distribution<int> colour(0, 3);
    std::bernoulli_distribution wall(0.3 + 0.02 * round);
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x) {
        const std::uint8_t c = wall(gen) ? 1 : static_cast<std::uint8_t>(colour(gen));
        pair.fast->put(x, y, c);
        pair.plain->put(x, y, c);
      }
    pair.clear_dirty();
    const auto [fill, border] = colours[round % 4];
    std::uniform_int_distribution<int> sx(0, std::size(edge_x) - 1), sy(0, std::size(edge_y) - 1);
    for (int k = 0; k < 40; ++k) {
      const int x = edge_x[sx(gen)], y = edge_y[sy(gen)];
      pair.fill(x, y, fill, border);
      pair.expect_same("round " + std::to_string(round) + " fill at " + std::to_string(x) + "," + std::to_string(y));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A region inside the box whose every span seeds a run under each of its pixel pairs: more
// seeds at once than the small fill keeps, so it hands them on part way.
TEST(DiscFastPaths, ARegionOfManySeedsMatchesThePlainFill) {
  Pair pair;
  const auto wall = [&](int x, int y) {
    pair.fast->put(x, y, 1);
    pair.plain->put(x, y, 1);
  };
  for (int i = 0; i <= 60; ++i) {
    wall(290 + i, 210);
    wall(290 + i, 270);
    wall(290, 210 + i);
    wall(350, 210 + i);
  }
  for (int y = 211; y < 270; y += 2)
    for (int x = 292; x < 350; x += 2) wall(x, y);
  pair.clear_dirty();
  pair.fill(320, 240, 5, 1);
  pair.expect_same("comb filled");
  EXPECT_EQ(pair.fast->at(291, 211), 5);
  pair.fill(320, 240, 0, 0);
  pair.expect_same("comb cleared");
}

}  // namespace
}  // namespace novalik
