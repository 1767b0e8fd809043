// Which window pixels a present repaints: the screen pixels that differ from what was last
// shown, as scaled rectangles grouped by colour, with same-coloured neighbours in a row merged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/dirty_rects.hpp"
#include "core/framebuffer.hpp"

namespace novalik {

// A rectangle of window pixels, laid out as the X server's filled rectangles are.
struct WindowRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t w = 0;
  std::uint16_t h = 0;
  bool operator==(const WindowRect&) const = default;
};

// Where the screen lies in the window: its top-left corner and the whole scale.
struct Placement {
  int origin_x = 0;
  int origin_y = 0;
  int scale = 1;
};

class ChangedPixels {
 public:
  // Fills `by_colour` with the rectangles that bring the window from the screen as the host
  // last took its changes (Framebuffer::clear_dirty) to `screen` as it is, inside `visible`,
  // from the first writes the drawing recorded. Returns the number of rectangles; -1 when
  // only a whole redraw shows the screen (Framebuffer::all_dirty).
  int collect(const Framebuffer& screen, const VisibleArea& visible, Placement at);

  const std::array<std::vector<WindowRect>, 16>& by_colour() const { return by_colour_; }

 private:
  std::array<std::vector<WindowRect>, 16> by_colour_;
};

}  // namespace novalik
