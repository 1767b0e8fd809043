// What the window host is asked for on the command line, and how opening a window fails.
#pragma once

#include <stdexcept>

namespace novalik {

struct SdlOptions {
  bool fullscreen = false;
  int scale = 0;       // 0: the largest whole scale that fits the usable display area
  double speed = 1.0;  // multiplies every step rate
  bool mute = false;
  bool stats = false;  // keep present timings for `stats_report`
  bool fps = false;    // the frame rate shown in a corner
  // Input ends the run with Terminated, as a screensaver's does; in a foreign window it is ignored.
  bool screensaver = false;
  unsigned long foreign_window = 0;  // an X window to draw into instead of opening one; 0: none
};

// Thrown when no window can be opened; what() is SDL's reason.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace novalik
