// Which window pixels a present repaints: changed pixels as scaled blocks grouped by colour.
#include "platform/sdl/changed_pixels.hpp"

#include <cstring>

namespace novalik {

namespace {

bool same_eight(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, a, 8);
  std::memcpy(&y, b, 8);
  return x == y;
}

}  // namespace

void ChangedPixels::shown_all(const Framebuffer& screen) { std::memcpy(shown_.data(), screen.row(0), shown_.size()); }

int ChangedPixels::collect(const Framebuffer& screen, const VisibleArea& visible, Placement at) {
  for (auto& rects : by_colour_) rects.clear();
  dirty_rects(screen, visible, runs_);
  const auto s = static_cast<std::uint16_t>(at.scale);
  int count = 0;
  for (const ScreenRect& r : runs_) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint8_t* now = screen.row(y);
      std::uint8_t* was = shown_.data() + static_cast<std::ptrdiff_t>(y) * screen_width;
      const int end = r.x + r.w;
      for (int x = r.x; x < end;) {
        // Most of a changed tile is as it was: eight pixels are compared at once.
        if ((x & 7) == 0 && x + 8 <= end && same_eight(now + x, was + x)) {
          x += 8;
          continue;
        }
        if (now[x] == was[x]) {
          ++x;
          continue;
        }
        // One block for a run of changed pixels of one colour: a line or a row of text is a
        // few blocks, not one a pixel.
        const std::uint8_t colour = now[x];
        const int first = x;
        while (x < end && now[x] == colour && was[x] != colour) was[x++] = colour;
        by_colour_[colour & 15].push_back({static_cast<std::int16_t>(at.origin_x + first * at.scale),
                                           static_cast<std::int16_t>(at.origin_y + y * at.scale),
                                           static_cast<std::uint16_t>((x - first) * at.scale), s});
        ++count;
      }
    }
  }
  return count;
}

}  // namespace novalik
