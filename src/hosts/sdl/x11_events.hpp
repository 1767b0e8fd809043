// Waiting for input: on X11 one wait on SDL's own connection and the quit signals together,
// elsewhere SDL's event wait.
#pragma once

#include <SDL.h>

#include "hosts/sdl/x11_present.hpp"

namespace novalik {

// What a wait found to read.
enum class Arrived {
  nothing,     // the time ran out
  queued,      // events in SDL's queue only (a quit signal's, or SDL's own)
  connection,  // input on the connection, or already read from it by Xlib
};

// The longest one wait sleeps: a far deadline (a tiny --speed) is waited for in such parts, so
// no timeout overflows what the system's waits take.
constexpr double longest_wait_s = 1000;

class EventWaiter {
 public:
  // `quit_fd` becomes readable once a quit signal's event is in SDL's queue; -1 for none.
  EventWaiter(SDL_Window* window, int quit_fd) : x_(x11_connection(window)), quit_fd_(quit_fd) {}

  bool on_x11() const { return x_.display != nullptr; }
  // Sends what was drawn, then sleeps until input may be waiting or `timeout_s` has passed
  // (infinity: no time limit; at most longest_wait_s otherwise); 0 only looks.
  Arrived wait(double timeout_s) const;

 private:
  X11Connection x_;
  int quit_fd_;
};

}  // namespace novalik
