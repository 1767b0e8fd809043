// The whole scale at which the screen fits a window or a display.
#pragma once

#include <algorithm>

#include "core/framebuffer.hpp"

namespace novalik {

// The largest whole s >= 1 with (640 s) x (480 s) inside width x height; 1 when even 1 does not fit.
constexpr int fitting_scale(int width, int height) {
  return std::max(1, std::min(width / screen_width, height / screen_height));
}

}  // namespace novalik
