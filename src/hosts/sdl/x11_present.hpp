// Presenting changed pixels straight to an X window, over SDL's own connection.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/changed_pixels.hpp"
#include "core/pixel_expand.hpp"

namespace novalik {

// SDL's X connection and the window's id, when the window is on X11.
struct X11Connection {
  void* display = nullptr;  // Display*, kept opaque so Xlib's macros stay in one file
  unsigned long window = 0;
  int fd = -1;  // the connection's socket
};
// Empty (display null) when `window` is not an X11 window.
X11Connection x11_connection(SDL_Window* window);

class X11Presenter {
 public:
  // Null unless `window` is on X11 with a true- or direct-colour visual.
  static std::unique_ptr<X11Presenter> open(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Fills each colour's rectangles. The requests go on SDL's connection, so they stay in order
  // with SDL's own drawing; they leave at the next wait for input, which flushes (one flush
  // a frame: each of Xlib's also tries to read).
  void fill(const std::array<std::vector<WindowRect>, 16>& by_colour);
  // Draws the visible part of `screen` whole at `at`, and the rest of the window black, to
  // leave at the next flush like `fill`; false when the visual's pixels cannot be written (the caller then has none).
  bool redraw(const Framebuffer& screen, const VisibleArea& visible, Placement at, int window_w, int window_h);

 private:
  // A full redraw sends strips of about this many bytes.
  static constexpr int strip_bytes = 64 * 1024;

  X11Presenter() = default;
  bool make_image(int width);
  void drop_image();

  X11Connection x_;
  void* gc_ = nullptr;  // GC
  std::array<std::uint32_t, 16> pixels_{};
  void* visual_ = nullptr;  // Visual*
  int depth_ = 0;
  void* image_ = nullptr;  // XImage*, the layout of one strip; its pixels are strip_
  int image_width_ = 0;
  std::vector<std::uint8_t> strip_;
  PixelExpander expander_;
};

}  // namespace novalik
