// The 16 colours as a display's pixel values, from where its red, green and blue bits lie.
#pragma once

#include <array>
#include <cstdint>

namespace novalik {

// Pixel masks of a true-colour format; `alpha` is set whole in every pixel.
struct ChannelMasks {
  std::uint32_t red = 0xFF0000;
  std::uint32_t green = 0x00FF00;
  std::uint32_t blue = 0x0000FF;
  std::uint32_t alpha = 0;
};

// palette_rgb in that layout, each 8-bit channel scaled to its mask's width.
std::array<std::uint32_t, 16> palette_pixels(const ChannelMasks& masks);

}  // namespace novalik
