// The frame rate in a corner of the window (--fps), drawn over what was presented.
#include "hosts/sdl/fps_overlay.hpp"

#include "core/fitting_scale.hpp"
#include "core/text.hpp"

namespace novalik {

void FpsOverlay::presented(SDL_Window* window, double now_s) {
  if (!shown_) return;
  counter_.presented(now_s);
  const std::string& text = counter_.text();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  // Glyphs as large as the picture's pixels, on a black box that covers what lies beneath.
  const int scale = fitting_scale(surface->w, surface->h);
  const int pad = 2 * scale;
  SDL_Rect box{0, 0, static_cast<int>(text.size()) * cell_width * scale + 2 * pad, cell_height * scale + 2 * pad};
  box.y = surface->h - box.h;
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
  SDL_FillRect(surface, &box, black);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = font_glyphs[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < cell_height; ++row) {
      for (int bit = 0; bit < cell_width; ++bit) {
        if ((glyph[row] & (0x80 >> bit)) == 0) continue;
        SDL_Rect dot{box.x + pad + (static_cast<int>(i) * cell_width + bit) * scale, box.y + pad + row * scale, scale,
                     scale};
        SDL_FillRect(surface, &dot, white);
      }
    }
  }
  SDL_UpdateWindowSurfaceRects(window, &box, 1);
}

}  // namespace novalik
