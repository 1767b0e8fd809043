// Waiting for input: one wait on the X connection and the quit signals together.
#pragma once

#include "hosts/x11/x11_window.hpp"

namespace novalik {

// What a wait found to read.
enum class Arrived {
  nothing,     // the time ran out
  quit,        // a quit signal came
  connection,  // input on the connection, or already read from it by Xlib
};

// The longest one wait sleeps: a far deadline (a tiny --speed) is waited for in such parts, so
// no timeout overflows what the system's waits take.
constexpr double longest_wait_s = 1000;

class EventWaiter {
 public:
  // `quit_fd` becomes readable once a quit signal has come; -1 for none.
  EventWaiter(const X11Connection& x, int quit_fd) : x_(x), quit_fd_(quit_fd) {}

  // Sends what was drawn, then sleeps until input may be waiting or `timeout_s` has passed
  // (infinity: no time limit; at most longest_wait_s otherwise); 0 only looks.
  Arrived wait(double timeout_s) const;

 private:
  X11Connection x_;
  int quit_fd_;
};

}  // namespace novalik
