// Indexed pixels into a window surface's own bytes, each pixel grown to a whole scale.
#include "core/pixel_expand.hpp"

#include <bit>
#include <cstddef>
#include <cstring>

namespace novalik {

PixelExpander::PixelExpander(const std::array<std::uint32_t, 16>& colours, int bytes_per_pixel) {
  for (std::size_t c = 0; c < colours.size(); ++c) {
    const std::uint32_t v = colours[c];
    if (bytes_per_pixel == 2) {
      const auto v16 = static_cast<std::uint16_t>(v);
      std::memcpy(bytes_[c].data(), &v16, 2);
    } else if (bytes_per_pixel == 1) {
      bytes_[c][0] = static_cast<std::uint8_t>(v);
    } else if (bytes_per_pixel == 3 && std::endian::native == std::endian::big) {
      bytes_[c] = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                   0};
    } else {
      std::memcpy(bytes_[c].data(), &v, 4);
    }
  }
  switch (bytes_per_pixel) {
    case 1:
      expand_ = expand_bpp<1>;
      break;
    case 2:
      expand_ = expand_bpp<2>;
      break;
    case 3:
      expand_ = expand_bpp<3>;
      break;
    default:
      expand_ = expand_bpp<4>;
      break;
  }
}

template <int Bpp>
void PixelExpander::expand_bpp(const std::uint8_t* src, int count, std::uint8_t* dst, int pitch, int scale,
                               const PixelBytes& bytes) {
  std::uint8_t* d = dst;
  for (int i = 0; i < count; ++i) {
    const auto& p = bytes[src[i]];
    for (int k = 0; k < scale; ++k, d += Bpp) std::memcpy(d, p.data(), Bpp);
  }
  // The first row is done; the others of this pixel row are copies of it.
  const auto span = static_cast<std::size_t>(count) * scale * Bpp;
  for (int r = 1; r < scale; ++r) std::memcpy(dst + std::ptrdiff_t{r} * pitch, dst, span);
}

}  // namespace novalik
