// The frame rate in a corner of the window (--fps), drawn over what was presented.
#include "hosts/sdl/fps_overlay.hpp"

#include <cstdio>

#include "core/fitting_scale.hpp"
#include "core/text.hpp"

namespace novalik {

namespace {

constexpr double span_s = 1.0;     // the rate is that of the presents in the last second
constexpr double refresh_s = 0.5;  // and changes at most this often, so that it can be read

}  // namespace

void FpsOverlay::presented(SDL_Window* window, double now_s) {
  if (!shown_) return;
  times_s_.push_back(now_s);
  while (times_s_.front() < now_s - span_s) times_s_.pop_front();
  if (text_at_s_ < 0 || now_s - text_at_s_ >= refresh_s) {
    text_at_s_ = now_s;
    if (times_s_.size() >= 2 && times_s_.back() > times_s_.front()) {
      char text[32];
      std::snprintf(text, sizeof text, "FPS: %.1f",
                    static_cast<double>(times_s_.size() - 1) / (times_s_.back() - times_s_.front()));
      text_ = text;
    } else {
      text_ = "FPS: -";  // one frame in the last second: slower than can be measured over it
    }
  }

  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  // Glyphs as large as the picture's pixels, on a black box that covers what lies beneath.
  const int scale = fitting_scale(surface->w, surface->h);
  const int pad = 2 * scale;
  SDL_Rect box{0, 0, static_cast<int>(text_.size()) * cell_width * scale + 2 * pad, cell_height * scale + 2 * pad};
  box.y = surface->h - box.h;
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
  SDL_FillRect(surface, &box, black);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const auto& glyph = font_glyphs[static_cast<unsigned char>(text_[i])];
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
