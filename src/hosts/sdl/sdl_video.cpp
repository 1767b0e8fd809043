// The window, its surface, and presenting the screen on it.
#include "hosts/sdl/sdl_video.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fitting_scale.hpp"
#include "core/palette.hpp"
#include "hosts/sdl/sdl_environment.hpp"

namespace novalik {

namespace {

// More changed tiles than this and one whole-surface update is cheaper than many rects.
constexpr int whole_update_tiles = Framebuffer::tiles_x * Framebuffer::tiles_y / 4;

}  // namespace

SdlVideo::SdlVideo(const SdlOptions& options) {
  // A daemon's window is drawn by the X11 host alone.
  if (options.foreign_window != 0) {
    // TRANSLATORS: On the terminal, why no window opens.
    throw WindowError(N_("in het venster van een ander programma wordt alleen op X getekend"), {});
  }
  choose_video_driver();
  no_bus_autolaunch();
  no_compose_table();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw WindowError(SDL_GetError() + display_context());
  // Without this SDL 2.26 on X11 routes even the window surface through OpenGL, at several
  // milliseconds a frame on a software rasteriser. SDL reads it at the first surface. Its
  // Wayland driver has no surface of its own and needs that route, so there it stays on.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "wayland") != 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh_s_ = 1.0 / mode.refresh_rate;
  int scale = options.scale;
  SDL_Rect usable{0, 0, screen_width, screen_height};
  const bool usable_known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const int fits = fitting_scale(usable.w, usable.h);
  if (scale <= 0) {
    scale = fits;
  } else if (usable_known && scale > fits) {
    // A window larger than the desktop shows part of the picture and costs its memory for nothing.
    say_scale_cut(options.says, scale, usable.w, usable.h, fits);
    scale = fits;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("NOVALIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                             screen_height * scale, flags);
  if (window_ == nullptr || !fetch_surface()) {
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw WindowError(reason);
  }
  SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
}

SdlVideo::~SdlVideo() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlVideo::place(int width, int height) {
  width_ = width;
  height_ = height;
  scale_ = fitting_scale(width, height);
  origin_x_ = (width - screen_width * scale_) / 2;
  origin_y_ = (height - screen_height * scale_) / 2;
  full_redraw_ = true;
}

void SdlVideo::surface_changed() {
  surface_ = nullptr;
  full_redraw_ = true;
}

bool SdlVideo::fetch_surface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return false;
  place(surface_->w, surface_->h);
  const SDL_PixelFormat& format = *surface_->format;
  colours_ = palette_pixels({format.Rmask, format.Gmask, format.Bmask, format.Amask});
  if (format.palette != nullptr) {
    // An indexed surface: each colour is its nearest entry.
    for (std::size_t c = 0; c < colours_.size(); ++c) {
      const std::uint32_t rgb = palette_rgb[c];
      colours_[c] =
          SDL_MapRGB(&format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
  }
  expander_ = PixelExpander(colours_, surface_->format->BytesPerPixel);
  full_redraw_ = true;
  return true;
}

VisibleArea SdlVideo::visible_area() const {
  // A window smaller than the picture (a preview, or before the minimum size applies) shows
  // the picture's centre. It is then at scale 1.
  return {std::max(0, -origin_x_), std::max(0, -origin_y_), std::min(screen_width, (width_ - origin_x_) / scale_),
          std::min(screen_height, (height_ - origin_y_) / scale_)};
}

void SdlVideo::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  surface_changed();
}

bool SdlVideo::present(Framebuffer& screen) {
  if (surface_ == nullptr && !fetch_surface()) return false;
  return present_surface(screen, visible_area(), full_redraw_ || screen.all_dirty());
}

bool SdlVideo::present_surface(Framebuffer& screen, const VisibleArea& visible, bool whole) {
  const int bpp = surface_->format->BytesPerPixel;
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  auto expand = [&](int x, int y, int w) {
    std::uint8_t* target = pixels + static_cast<std::ptrdiff_t>(origin_y_ + y * scale_) * pitch +
                           std::ptrdiff_t{origin_x_ + x * scale_} * bpp;
    expander_.expand(screen.row(y) + x, w, target, pitch, scale_);
  };
  rects_.clear();
  int changed_tiles = 0;
  if (whole) {
    SDL_FillRect(surface_, nullptr, colours_[0]);
    for (int y = visible.y0; y < visible.y1; ++y) expand(visible.x0, y, visible.x1 - visible.x0);
  } else {
    changed_tiles = dirty_rects(screen, visible, changed_);
    for (const ScreenRect& r : changed_) {
      for (int y = r.y; y < r.y + r.h; ++y) expand(r.x, y, r.w);
      rects_.push_back({origin_x_ + r.x * scale_, origin_y_ + r.y * scale_, r.w * scale_, r.h * scale_});
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);

  int result = 0;
  if (whole || changed_tiles > whole_update_tiles) {
    result = SDL_UpdateWindowSurface(window_);
  } else if (!rects_.empty()) {
    result = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  if (result != 0) {
    // The surface went stale under a size change not yet seen as an event: start afresh.
    surface_changed();
    return false;
  }
  screen.clear_dirty();
  full_redraw_ = false;
  return true;
}

}  // namespace novalik
