// Which parts of the screen a present sends: changed tiles merged along each tile row.
#pragma once

#include <vector>

#include "core/framebuffer.hpp"

namespace novalik {

// Screen pixels x..x+w-1, y..y+h-1.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Columns x0..x1-1 and rows y0..y1-1 of the screen: what a window smaller than the picture shows.
struct VisibleArea {
  int x0 = 0;
  int y0 = 0;
  int x1 = screen_width;
  int y1 = screen_height;
};

// Replaces `out` with one rectangle per run of changed tiles in a tile row, clipped to
// `visible`, top to bottom and left to right; runs wholly outside it are left out. A run goes
// on over at most `join_gap` clean tiles (Framebuffer::tiles_x: one rectangle a tile row,
// where each rectangle costs more than the pixels it repeats). Returns how many tiles of the
// whole screen changed, read off the same map.
int dirty_rects(const Framebuffer& screen, const VisibleArea& visible, std::vector<ScreenRect>& out, int join_gap = 0);

}  // namespace novalik
