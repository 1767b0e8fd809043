// Which window pixels a present repaints: the screen pixels that differ from what was last
// shown, as scaled rectangles grouped by colour, with same-coloured neighbours in a row merged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// Each colour's rectangles, as a present sends them.
using RectsByColour = std::array<std::span<const WindowRect>, 16>;

// Lists kept elsewhere, seen as a present takes them.
inline RectsByColour rects_by_colour(const std::array<std::vector<WindowRect>, 16>& lists) {
  RectsByColour out;
  for (std::size_t c = 0; c < lists.size(); ++c) out[c] = lists[c];
  return out;
}

// Where the screen lies in the window: its top-left corner and the whole scale.
struct Placement {
  int origin_x = 0;
  int origin_y = 0;
  int scale = 1;
};

class ChangedPixels {
 public:
  // Makes the rectangles that bring the window from the screen as the host last took its
  // changes (Framebuffer::clear_dirty) to `screen` as it is, inside `visible`, from the first
  // writes the drawing recorded. Returns the number of rectangles; -1 when only a whole redraw
  // shows the screen (Framebuffer::all_dirty).
  int collect(const Framebuffer& screen, const VisibleArea& visible, Placement at);

  // The last collect's rectangles, valid until the next collect.
  const RectsByColour& rects() const { return rects_; }
  // The same as lists, copied on each call, for keeping; valid until the next call.
  const std::array<std::vector<WindowRect>, 16>& by_colour() const;

 private:
  // Every colour's rectangles in one buffer, each colour's in a room as large as its drawn
  // pixels, so a rectangle is written in place without a check for growth.
  std::vector<WindowRect> slots_;
  RectsByColour rects_;
  mutable std::array<std::vector<WindowRect>, 16> lists_;
};

}  // namespace novalik
