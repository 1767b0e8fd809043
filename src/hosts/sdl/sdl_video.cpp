// The window (our own or a foreign X window), its surface, and presenting the screen on it.
#include "hosts/sdl/sdl_video.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fitting_scale.hpp"
#include "core/palette.hpp"
#include "hosts/sdl/sdl_environment.hpp"
#include "hosts/sdl/x11_window.hpp"

namespace novalik {

namespace {

// More changed tiles than this and one whole-surface update is cheaper than many rects.
constexpr int whole_update_tiles = Framebuffer::tiles_x * Framebuffer::tiles_y / 4;
// More rectangles of changed pixels than this and one whole redraw is cheaper on X11.
constexpr int whole_update_rects = 12000;

SDL_Window* open_foreign_window(unsigned long foreign_window) {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", foreign_window);
  if (!x11::window_exists(foreign_window)) throw WindowError(std::string("no X window ") + id);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): SDL takes the X window id in a pointer.
  SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(foreign_window)));
  if (window != nullptr) x11::watch_window(window, foreign_window);
  return window;
}

}  // namespace

SdlVideo::SdlVideo(const SdlOptions& options) {
  choose_video_driver(options.foreign_window != 0);
  if (options.foreign_window != 0) x11::guard_errors(options.foreign_window);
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
  } else if (usable_known && options.foreign_window == 0 && scale > fits) {
    // A window larger than the desktop shows part of the picture and costs its memory for nothing.
    std::fprintf(stderr, "novalik: --scale %d does not fit the desktop (%dx%d): using %d\n", scale, usable.w, usable.h,
                 fits);
    scale = fits;
  }
  if (options.foreign_window != 0) {
    try {
      window_ = open_foreign_window(options.foreign_window);
    } catch (const WindowError&) {
      SDL_Quit();
      throw;
    }
  } else {
    // On X11 fullscreen waits until it is known whether a window manager will act on it.
    const bool on_x11 = driver != nullptr && std::strcmp(driver, "x11") == 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= on_x11 ? SDL_WINDOW_HIDDEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("NOVALIK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                               screen_height * scale, flags);
    if (window_ != nullptr && options.fullscreen && on_x11) {
      if (x11::window_manager_running(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else {
        set_bare_fullscreen(true);
      }
      SDL_ShowWindow(window_);
    }
  }
  // On X11 every present goes straight to the window, and SDL's window surface (a copy of
  // the whole window, growing with it) is never made.
  if (window_ != nullptr) x11_ = X11Presenter::open(window_);
  if (window_ == nullptr || (x11_ == nullptr && !fetch_surface())) {
    const std::string reason = SDL_GetError();
    x11_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw WindowError(reason);
  }
  if (x11_ != nullptr) place_in_window();
  if (options.foreign_window == 0) SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
}

SdlVideo::~SdlVideo() {
  x11_.reset();  // its GC lives on SDL's connection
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

void SdlVideo::place_in_window() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  place(width, height);
}

void SdlVideo::surface_changed() {
  surface_ = nullptr;
  full_redraw_ = true;
  if (x11_ != nullptr) place_in_window();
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
  if (bare_fullscreen_) {
    set_bare_fullscreen(false);
  } else {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // SDL then takes the window for the display's size though it never became so: the
    // picture would be centred in a window that is not there, and cut off.
    if (!full && !x11::window_manager_running(window_) && x11_ != nullptr) {
      set_bare_fullscreen(true);
    } else {
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }
  surface_changed();
}

void SdlVideo::set_bare_fullscreen(bool on) {
  if (on) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  bare_fullscreen_ = on;
}

bool SdlVideo::present(Framebuffer& screen) {
  if (x11_ == nullptr) {
    if (surface_ == nullptr && !fetch_surface()) return false;
    return present_surface(screen, visible_area(), full_redraw_ || screen.all_dirty());
  }
  const VisibleArea visible = visible_area();
  const Placement at{origin_x_, origin_y_, scale_};
  if (!full_redraw_ && !screen.all_dirty()) {
    if (!screen.any_dirty()) return true;
    const int rects = changed_pixels_.collect(screen, visible, at);
    if (rects >= 0 && rects <= whole_update_rects) {
      x11_->fill(changed_pixels_.by_colour());
      screen.clear_dirty();
      return true;
    }
  }
  // A window too small for even part of the picture shows nothing until it grows.
  if (!x11_->redraw(screen, visible, at, width_, height_)) return false;
  screen.clear_dirty();
  full_redraw_ = false;
  return true;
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
