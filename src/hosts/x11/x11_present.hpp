// Presenting changed pixels straight to an X window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/changed_pixels.hpp"
#include "core/pixel_expand.hpp"
#include "hosts/x11/x11_window.hpp"

namespace novalik {

class X11Presenter {
 public:
  // Null unless the window has a true- or direct-colour visual.
  static std::unique_ptr<X11Presenter> open(const X11Connection& x);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Fills each colour's rectangles. The requests leave at the next wait for input, which
  // flushes (one flush a frame: each of Xlib's also tries to read).
  void fill(const RectsByColour& by_colour);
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
  // A GC a colour, its foreground set once: a frame's rectangles change no GC, so neither this
  // side nor the server does any GC work a colour a frame. Black's also draws the pictures.
  std::array<void*, 16> colour_gcs_{};
  std::array<std::uint32_t, 16> pixels_{};
  void* visual_ = nullptr;  // Visual*
  int depth_ = 0;
  void* image_ = nullptr;  // XImage*, the layout of one strip; its pixels are strip_
  int image_width_ = 0;
  std::vector<std::uint8_t> strip_;
  PixelExpander expander_;
};

}  // namespace novalik
