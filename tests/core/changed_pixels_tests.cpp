// The X11 present's rectangles, read from the drawing's record of first writes: exactly the
// changed pixels, grouped by colour, merged along rows, scaled and placed in the window.
#include <gtest/gtest.h>

#include <vector>

#include "core/changed_pixels.hpp"

namespace novalik {
namespace {

// The X11 present's rectangles: only pixels that differ from the screen as the host last took its
// changes, by colour, in runs.
TEST(ChangedPixelsTest, RectanglesCoverExactlyTheChangedPixelsGroupedByColourAndScaled) {
  Framebuffer screen;
  ChangedPixels changed;
  screen.clear_dirty();
  screen.put_span(5, 10, 14, 4);  // one run of colour 4
  screen.put(13, 5, 9);           // splits it: 10..12 and 14 stay colour 4
  screen.put(20, 7, 9);
  screen.put(30, 7, 0);  // the colour it already had: drawn, not changed
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {100, 50, 2}), 4);
  const auto& by = changed.by_colour();
  EXPECT_EQ(by[4], (std::vector<WindowRect>{{120, 60, 6, 2}, {128, 60, 2, 2}}));
  EXPECT_EQ(by[9], (std::vector<WindowRect>{{126, 60, 2, 2}, {140, 64, 2, 2}}));
  EXPECT_TRUE(by[0].empty());

  // Once the host took the changes, drawing the same again sends nothing; a pixel drawn over
  // and back within one frame neither.
  screen.clear_dirty();
  screen.put(13, 5, 9);
  screen.put(40, 5, 3);
  screen.put(40, 5, 0);
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), 0);

  // A window smaller than the picture gets only the visible part, at its own origin.
  screen.put_span(100, 0, 19, 14);
  EXPECT_EQ(changed.collect(screen, VisibleArea{5, 0, 8, screen_height}, {-5, 0, 1}), 1);
  EXPECT_EQ(changed.by_colour()[14], (std::vector<WindowRect>{{0, 100, 3, 1}}));

  // A run is one rectangle, drawn in one span or pixel by pixel, either way along the row.
  screen.clear_dirty();
  screen.put_span(300, 500, 530, 3);
  for (int x = 100; x <= 130; ++x) screen.put(x, 301, 3);
  for (int x = 130; x >= 100; --x) screen.put(x, 302, 3);
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), 3);
  EXPECT_EQ(changed.by_colour()[3], (std::vector<WindowRect>{{500, 300, 31, 1}, {100, 301, 31, 1}, {100, 302, 31, 1}}));
}

// Every colour of every pixel is compared: a screen of all sixteen colours, rewritten as it
// is, sends nothing, and a change to pixels drawn earlier in the frame sends just them. A
// frame that draws more pixels than the record holds asks for a whole redraw.
TEST(ChangedPixelsTest, EveryColourComparesAndTooManyFirstWritesRedrawWhole) {
  Framebuffer screen;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) screen.put(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
  }
  ChangedPixels changed;
  screen.clear_dirty();
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < screen_width; ++x) screen.put(x, y, screen.at(x, y));
  }
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), 0);

  screen.put(7, 2, 15 - screen.at(7, 2));  // neighbours of other colours: one rectangle each
  screen.put(8, 2, 15 - screen.at(8, 2));
  screen.put(639, 479, 15 - screen.at(639, 479));
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), 3);
  int rects = 0;
  for (std::size_t c = 0; c < 16; ++c) {
    for (const WindowRect& r : changed.by_colour()[c]) {
      ++rects;
      EXPECT_EQ(screen.at(r.x, r.y), c) << r.x << "," << r.y;
      EXPECT_TRUE((r == WindowRect{7, 2, 1, 1}) || (r == WindowRect{8, 2, 1, 1}) || (r == WindowRect{639, 479, 1, 1}));
    }
  }
  EXPECT_EQ(rects, 3);

  screen.clear_dirty();
  for (int y = 0; y < screen_height; ++y) screen.put_span(y, 0, screen_width - 1, 1);
  EXPECT_TRUE(screen.all_dirty());
  EXPECT_EQ(screen.first_writes().size(), Framebuffer::max_first_writes);
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), -1);
  screen.clear_dirty();
  EXPECT_FALSE(screen.any_dirty());
  // Every pixel's drawn mark went with it: the next frame records its writes afresh.
  screen.put(639, 479, 2);
  screen.put_span(0, 0, 9, 3);
  EXPECT_EQ(changed.collect(screen, VisibleArea{}, {0, 0, 1}), 2);
  EXPECT_EQ(changed.by_colour()[2], (std::vector<WindowRect>{{639, 479, 1, 1}}));
  EXPECT_EQ(changed.by_colour()[3], (std::vector<WindowRect>{{0, 0, 10, 1}}));
}

}  // namespace
}  // namespace novalik
