// The 16 colours as pixels of each format.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/palette.hpp"

namespace novalik {
namespace {

// One palette for every pixel format: X visuals, SDL surfaces and the page's canvas.
TEST(PaletteTest, EachColourLandsInItsFormatsChannelsScaledToTheirWidth) {
  struct Row {
    const char* name;
    ChannelMasks masks;
    std::uint32_t grey;   // colour 7, 0xAAAAAA
    std::uint32_t brown;  // colour 6, 0xAA5500
    std::uint32_t white;  // colour 15
  };
  const Row rows[] = {
      {"xrgb8888", {0xFF0000, 0x00FF00, 0x0000FF}, 0xAAAAAA, 0xAA5500, 0xFFFFFF},
      {"the canvas's RGBA bytes", {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0xFFAAAAAA, 0xFF0055AA, 0xFFFFFFFF},
      {"rgb565", {0xF800, 0x07E0, 0x001F}, 0xAD55, 0xAAA0, 0xFFFF},
      {"xrgb2101010", {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x2A8AA2A8, 0x2A855000, 0x3FCFF3FC},
  };
  for (const Row& row : rows) {
    const std::array<std::uint32_t, 16> pixels = palette_pixels(row.masks);
    EXPECT_EQ(pixels[0], row.masks.alpha) << row.name;
    EXPECT_EQ(pixels[7], row.grey) << row.name;
    EXPECT_EQ(pixels[6], row.brown) << row.name;
    EXPECT_EQ(pixels[15], row.white) << row.name;
  }
}

}  // namespace
}  // namespace novalik
