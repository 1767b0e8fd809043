// Which window pixels a present repaints: the screen pixels that differ from what was last
// shown, as scaled blocks grouped by colour, with same-coloured neighbours in a row merged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/dirty_rects.hpp"
#include "core/framebuffer.hpp"

namespace novalik {

// A block of window pixels, laid out as the X server's filled rectangles are.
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
  ChangedPixels() : shown_(static_cast<std::size_t>(screen_width / 8) * screen_height, 0) {}

  // The whole visible screen is now shown as it is.
  void shown_all(const Framebuffer& screen);
  // Fills `by_colour` with the blocks that bring the window from what was shown to the
  // pixels `screen` marks as drawn into, inside `visible`, and takes those pixels as shown. Returns
  // the number of blocks.
  int collect(const Framebuffer& screen, const VisibleArea& visible, Placement at);

  const std::array<std::vector<WindowRect>, 16>& by_colour() const { return by_colour_; }

 private:
  // What the window shows: a palette index a pixel, eight pixels a word, the first in the
  // low four bits. Half the memory of a byte a pixel, and eight pixels still compare at once.
  std::vector<std::uint32_t> shown_;
  std::array<std::vector<WindowRect>, 16> by_colour_;
};

}  // namespace novalik
