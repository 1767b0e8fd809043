// Which window pixels a present repaints: changed pixels as scaled blocks grouped by colour.
#include "core/changed_pixels.hpp"

#include <algorithm>
#include <cstring>

namespace novalik {

int ChangedPixels::collect(const Framebuffer& screen, const VisibleArea& visible, Placement at) {
  for (auto& rects : by_colour_) rects.clear();
  if (screen.blocks_before_lost()) return -1;
  constexpr int b_size = Framebuffer::block_size;
  const auto s = static_cast<std::uint16_t>(at.scale);
  // One block for a run of changed pixels of one colour: a line or a row of text is a few
  // blocks, not one a pixel. A run the next drawn block goes on with grows the last one.
  auto add = [&](std::uint8_t colour, int y, int first, int end) {
    std::vector<WindowRect>& rects = by_colour_[colour & 15];
    const int wx = at.origin_x + first * at.scale;
    const int wy = at.origin_y + y * at.scale;
    if (!rects.empty() && rects.back().y == wy && rects.back().x + rects.back().w == wx) {
      rects.back().w = static_cast<std::uint16_t>(rects.back().w + (end - first) * at.scale);
      return;
    }
    rects.push_back({static_cast<std::int16_t>(wx), static_cast<std::int16_t>(wy),
                     static_cast<std::uint16_t>((end - first) * at.scale), s});
  };
  for (const Framebuffer::BlockBefore& kept : screen.blocks_before()) {
    const int y = kept.y;
    if (y < visible.y0 || y >= visible.y1) continue;
    const int base = kept.block * b_size;
    const std::uint8_t* now = screen.row(y) + base;
    const std::uint8_t* was = kept.pixels.data();
    // Drawn over is not always changed (a star erased and drawn again in one frame).
    if (std::memcmp(now, was, b_size) == 0) continue;
    const int end = std::min(base + b_size, visible.x1) - base;
    for (int i = std::max(base, visible.x0) - base; i < end;) {
      if (now[i] == was[i]) {
        ++i;
        continue;
      }
      const std::uint8_t colour = now[i];
      const int first = i;
      while (i < end && now[i] == colour && was[i] != colour) ++i;
      add(colour, y, base + first, base + i);
    }
  }
  int count = 0;
  for (const auto& rects : by_colour_) count += static_cast<int>(rects.size());
  return count;
}

}  // namespace novalik
