// The 16 colours as a display's pixel values.
#include "core/palette.hpp"

#include <bit>

#include "core/framebuffer.hpp"

namespace novalik {

namespace {

// An 8-bit channel placed in a mask.
std::uint32_t channel(std::uint32_t value8, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return (scaled << shift) & mask;
}

}  // namespace

std::array<std::uint32_t, 16> palette_pixels(const ChannelMasks& masks) {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t c = 0; c < pixels.size(); ++c) {
    const std::uint32_t rgb = palette_rgb[c];
    pixels[c] = channel((rgb >> 16) & 0xFF, masks.red) | channel((rgb >> 8) & 0xFF, masks.green) |
                channel(rgb & 0xFF, masks.blue) | masks.alpha;
  }
  return pixels;
}

}  // namespace novalik
