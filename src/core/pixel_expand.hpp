// Indexed pixels into a window surface's own bytes, each pixel grown to a whole scale.
#pragma once

#include <array>
#include <cstdint>

namespace novalik {

class PixelExpander {
 public:
  // `colours`: the 16 colours as the surface stores them (SDL_MapRGB), 1 to 4 bytes a pixel.
  PixelExpander(const std::array<std::uint32_t, 16>& colours, int bytes_per_pixel);
  PixelExpander() : PixelExpander({}, 4) {}

  // Writes `count` pixels of `src` as `scale` rows from `dst` on, `pitch` bytes apart, each
  // pixel `scale` wide. The caller keeps all of that inside the surface.
  void expand(const std::uint8_t* src, int count, std::uint8_t* dst, int pitch, int scale) const {
    expand_(src, count, dst, pitch, scale, bytes_);
  }

 private:
  // The colours in the surface's byte layout, so a pixel is one fixed-size copy.
  using PixelBytes = std::array<std::array<std::uint8_t, 4>, 16>;
  using ExpandFn = void (*)(const std::uint8_t*, int, std::uint8_t*, int, int, const PixelBytes&);

  template <int Bpp>
  static void expand_bpp(const std::uint8_t* src, int count, std::uint8_t* dst, int pitch, int scale,
                         const PixelBytes& bytes);

  PixelBytes bytes_{};
  ExpandFn expand_;
};

}  // namespace novalik
