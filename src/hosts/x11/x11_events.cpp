// Waiting for input: one wait on the X connection and the quit signals together.
#include "hosts/x11/x11_events.hpp"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <ctime>

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>

namespace novalik {

Arrived EventWaiter::wait(double timeout_s) const {
  if (!std::isinf(timeout_s)) timeout_s = std::clamp(timeout_s, 0.0, longest_wait_s);
  auto* display = static_cast<::Display*>(x_.display);
  // What was drawn goes out before the sleep; replies read meanwhile may hold events already.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return Arrived::connection;
  pollfd fds[2] = {{x_.fd, POLLIN, 0}, {quit_fd_, POLLIN, 0}};
  timespec timeout{};
  if (!std::isinf(timeout_s)) {
    const double whole_s = std::floor(timeout_s);
    timeout = {static_cast<time_t>(whole_s), static_cast<long>((timeout_s - whole_s) * 1e9)};
  }
  if (::ppoll(fds, quit_fd_ >= 0 ? 2 : 1, std::isinf(timeout_s) ? nullptr : &timeout, nullptr) <= 0) {
    return Arrived::nothing;
  }
  if (quit_fd_ >= 0 && fds[1].revents != 0) return Arrived::quit;
  // A hang-up too: reading it is how a lost connection ends the program.
  return Arrived::connection;
}

}  // namespace novalik
