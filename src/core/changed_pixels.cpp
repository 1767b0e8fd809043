// Which window pixels a present repaints: changed pixels as scaled rectangles grouped by colour.
#include "core/changed_pixels.hpp"

namespace novalik {

namespace {

// Adds the changed first writes to each colour's room from `end` on. `Clip`: the window shows
// less than the whole screen.
template <bool Clip>
void gather(const Framebuffer& screen, const VisibleArea& visible, Placement at, WindowRect* const* start,
            WindowRect** end) {
  const auto s = static_cast<std::uint16_t>(at.scale);
  const std::uint8_t* pixels = screen.row(0);
  for (const Framebuffer::FirstWrite& w : screen.first_writes()) {
    const std::uint32_t i = w.index();
    const std::uint8_t colour = pixels[i];
    // Drawn over is not always changed (a star erased and drawn again in one frame).
    if (colour == w.before()) continue;
    const int y = static_cast<int>(i / screen_width);
    const int x = static_cast<int>(i) - y * screen_width;
    if (Clip && (x < visible.x0 || x >= visible.x1 || y < visible.y0 || y >= visible.y1)) continue;
    // A run of one colour along a row is one rectangle: a line or a row of text is a few, not
    // one a pixel. The writes come in the order drawn, so a run grows the colour's last one,
    // at either end.
    const int wx = at.origin_x + x * at.scale;
    const int wy = at.origin_y + y * at.scale;
    WindowRect* e = end[colour];
    if (e != start[colour] && e[-1].y == wy) {
      WindowRect& last = e[-1];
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
    *e = {static_cast<std::int16_t>(wx), static_cast<std::int16_t>(wy), s, s};
    end[colour] = e + 1;
  }
}

}  // namespace

int ChangedPixels::collect(const Framebuffer& screen, const VisibleArea& visible, Placement at) {
  rects_ = {};
  if (screen.all_dirty()) return -1;
  // A colour never has more rectangles than pixels drawn in it. Counted in four tallies by turns:
  // a run of one colour (an erase is black after black) would otherwise wait on each increment.
  std::array<std::array<std::uint32_t, 16>, 4> tallies{};
  const std::uint8_t* pixels = screen.row(0);
  const auto writes = screen.first_writes();
  const std::size_t quads = writes.size() / 4 * 4;
  for (std::size_t k = 0; k < quads; k += 4) {
    ++tallies[0][pixels[writes[k].index()]];
    ++tallies[1][pixels[writes[k + 1].index()]];
    ++tallies[2][pixels[writes[k + 2].index()]];
    ++tallies[3][pixels[writes[k + 3].index()]];
  }
  for (std::size_t k = quads; k < writes.size(); ++k) ++tallies[0][pixels[writes[k].index()]];
  std::array<std::uint32_t, 16> room{};
  for (std::size_t c = 0; c < room.size(); ++c) room[c] = tallies[0][c] + tallies[1][c] + tallies[2][c] + tallies[3][c];
  if (slots_.size() < writes.size()) slots_.resize(writes.size());
  std::array<WindowRect*, 16> start{};
  std::array<WindowRect*, 16> end{};
  WindowRect* next = slots_.data();
  for (std::size_t c = 0; c < room.size(); ++c) {
    start[c] = end[c] = next;
    next += room[c];
  }
  const bool whole = visible.x0 <= 0 && visible.y0 <= 0 && visible.x1 >= screen_width && visible.y1 >= screen_height;
  if (whole)
    gather<false>(screen, visible, at, start.data(), end.data());
  else
    gather<true>(screen, visible, at, start.data(), end.data());
  int count = 0;
  for (std::size_t c = 0; c < room.size(); ++c) {
    rects_[c] = std::span<const WindowRect>(start[c], end[c]);
    count += static_cast<int>(end[c] - start[c]);
  }
  return count;
}

const std::array<std::vector<WindowRect>, 16>& ChangedPixels::by_colour() const {
  for (std::size_t c = 0; c < lists_.size(); ++c) lists_[c].assign(rects_[c].begin(), rects_[c].end());
  return lists_;
}

}  // namespace novalik
