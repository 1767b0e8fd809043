// Pixel expansion: indexed pixels grown into a window surface's own bytes at a whole scale.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/pixel_expand.hpp"

namespace novalik {
namespace {

TEST(PixelExpandTest, EachPixelBecomesAScaleByScaleBlockOfItsColoursBytes) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "byte expectations are little-endian";
  std::array<std::uint32_t, 16> colours{};
  // The low three bytes all change with the colour and never carry: colour 3 is 0xA1B5C603, stored
  // as 03 C6 B5 A1. A wrong colour or byte order therefore shows.
  for (std::uint32_t c = 0; c < 16; ++c) colours[c] = 0xA1B2C300u + c * 0x010101u;
  const std::uint8_t src[] = {3, 0, 15};
  constexpr int count = 3;
  // No byte of the 16 colours equals 0xEE, so any write to the padding is noticed.
  constexpr std::uint8_t untouched = 0xEE;
  struct Row {
    int bpp;
    int scale;
  };
  for (const Row row : {Row{1, 1}, Row{2, 3}, Row{3, 2}, Row{4, 1}, Row{4, 2}}) {
    const int pitch = count * row.scale * row.bpp + 5;  // rows padded, as surfaces may be
    // One row more than the scale needs, to catch writes below the block.
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(pitch * (row.scale + 1)), untouched);
    PixelExpander(colours, row.bpp).expand(src, count, surface.data(), pitch, row.scale);
    int wrong = 0;
    for (int y = 0; y <= row.scale; ++y) {
      for (int x = 0; x < pitch; ++x) {
        // With 3 bytes a pixel at scale 2, byte 7 falls in pixel 1 and is its byte 7 % 3 = 1.
        // Bytes 18 to 22 give pixel 3, which is the padding.
        const int pixel = x / (row.bpp * row.scale);
        std::uint8_t want = untouched;
        if (y < row.scale && pixel < count) {
          const std::uint32_t v = colours[src[pixel]];
          want = static_cast<std::uint8_t>(v >> (8 * (x % row.bpp)));
        }
        if (surface[static_cast<std::size_t>(y) * pitch + x] != want && wrong++ < 3)
          ADD_FAILURE() << row.bpp << " bytes, scale " << row.scale << ": byte " << x << " of row " << y;
      }
    }
  }
}

}  // namespace
}  // namespace novalik
