// The window, its surface, and presenting the screen on it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/dirty_rects.hpp"
#include "core/framebuffer.hpp"
#include "core/pixel_expand.hpp"
#include "hosts/sdl/sdl_options.hpp"

namespace novalik {

class SdlVideo {
 public:
  // Starts SDL's video and opens the window; WindowError with SDL's reason when it cannot.
  explicit SdlVideo(const SdlOptions& options);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  SDL_Window* window() const { return window_; }
  // The desktop's refresh interval; 1/60 s when it reports none.
  double refresh_s() const { return refresh_s_; }
  // True until the next present has redrawn the whole window.
  bool needs_redraw() const { return full_redraw_; }
  // After a size change the old surface is invalid: the next present fetches it again.
  void surface_changed();
  void exposed() { full_redraw_ = true; }
  // Desktop fullscreen on or off.
  void toggle_fullscreen();
  // Shows the changed part of `screen` (all of it when a redraw is due) and takes its
  // changes; false when nothing could be shown, the changes then kept for the next try.
  bool present(Framebuffer& screen);

 private:
  // The picture's scale and centre in a window of this size; a full redraw is due.
  void place(int width, int height);
  bool fetch_surface();
  bool present_surface(Framebuffer& screen, const VisibleArea& visible, bool whole);
  VisibleArea visible_area() const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's; invalid after every size change
  double refresh_s_ = 1.0 / 60;
  std::array<std::uint32_t, 16> colours_{};
  PixelExpander expander_;
  int width_ = 0;  // the window's, in pixels
  int height_ = 0;
  int scale_ = 1;
  int origin_x_ = 0;  // negative when the window is smaller than the picture: its centre shows
  int origin_y_ = 0;
  bool full_redraw_ = true;
  std::vector<ScreenRect> changed_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace novalik
