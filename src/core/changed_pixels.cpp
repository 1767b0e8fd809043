// Which window pixels a present repaints: changed pixels as scaled rectangles grouped by colour.
#include "core/changed_pixels.hpp"

namespace novalik {

int ChangedPixels::collect(const Framebuffer& screen, const VisibleArea& visible, Placement at) {
  for (auto& rects : by_colour_) rects.clear();
  if (screen.all_dirty()) return -1;
  const auto s = static_cast<std::uint16_t>(at.scale);
  const std::uint8_t* pixels = screen.row(0);
  for (const Framebuffer::FirstWrite& w : screen.first_writes()) {
    const std::uint8_t colour = pixels[w.index()];
    // Drawn over is not always changed (a star erased and drawn again in one frame).
    if (colour == w.before()) continue;
    const int y = static_cast<int>(w.index() / screen_width);
    const int x = static_cast<int>(w.index() % screen_width);
    if (x < visible.x0 || x >= visible.x1 || y < visible.y0 || y >= visible.y1) continue;
    // A run of one colour along a row is one rectangle: a line or a row of text is a few, not
    // one a pixel. The writes come in the order drawn, so a run grows the colour's last one,
    // at either end.
    std::vector<WindowRect>& rects = by_colour_[colour];
    const int wx = at.origin_x + x * at.scale;
    const int wy = at.origin_y + y * at.scale;
    if (!rects.empty() && rects.back().y == wy) {
      WindowRect& last = rects.back();
      if (last.x + last.w == wx) {
        last.w = static_cast<std::uint16_t>(last.w + s);
        continue;
      }
      if (wx + s == last.x) {
        last.x = static_cast<std::int16_t>(wx);
        last.w = static_cast<std::uint16_t>(last.w + s);
        continue;
      }
    }
    rects.push_back({static_cast<std::int16_t>(wx), static_cast<std::int16_t>(wy), s, s});
  }
  int count = 0;
  for (const auto& rects : by_colour_) count += static_cast<int>(rects.size());
  return count;
}

}  // namespace novalik
