// Presenting changed pixels straight to an X window, over SDL's own connection.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/changed_pixels.hpp"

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

  // Fills each colour's blocks and flushes, without waiting for the server: the requests go
  // on SDL's connection, so they stay in order with SDL's own drawing.
  void fill(const std::array<std::vector<WindowRect>, 16>& by_colour);

 private:
  X11Presenter() = default;

  X11Connection x_;
  void* gc_ = nullptr;  // GC
  std::array<std::uint32_t, 16> pixels_{};
};

}  // namespace novalik
