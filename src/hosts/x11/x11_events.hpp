// Waiting for input: on X11 one wait on SDL's own connection, elsewhere SDL's event wait.
#pragma once

#include <SDL.h>

#include "hosts/x11/x11_present.hpp"

namespace novalik {

class EventWaiter {
 public:
  explicit EventWaiter(SDL_Window* window) : x_(x11_connection(window)) {}

  // Whether input may be waiting, in SDL's queue, Xlib's or on the connection; never blocks.
  bool input_pending() const;
  // Sleeps until input may be waiting or `timeout_s` has passed; true for input.
  bool wait(double timeout_s) const;

 private:
  X11Connection x_;
};

}  // namespace novalik
