// The frame rate in a corner of the window (--fps), drawn over what was presented.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/common/fps_counter.hpp"

namespace novalik {

class FpsOverlay {
 public:
  explicit FpsOverlay(bool shown) : shown_(shown) {}

  // Counts a present at `now_s` and draws the rate in the window's bottom-left corner, on its
  // surface and straight to the window. It never touches the program's screen, which drawing
  // reads back, so nothing the program does depends on it. Called right after a present, while
  // the surface that the present used is still the window's.
  void presented(SDL_Window* window, double now_s);

  // The text shown: the rate of the presents of the last second; "-" while there are fewer than two.
  const std::string& text() const { return counter_.text(); }

 private:
  bool shown_;
  FpsCounter counter_;
};

}  // namespace novalik
