// Waiting for input: on X11 one wait on SDL's own connection, elsewhere SDL's event wait.
#include "hosts/x11/x11_events.hpp"

#include <poll.h>

#include <chrono>
#include <cmath>
#include <thread>

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>

namespace novalik {

namespace {

bool sdl_queue_holds_events() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

}  // namespace

bool EventWaiter::input_pending() const {
  if (sdl_queue_holds_events()) return true;
  if (x_.display == nullptr) return SDL_PollEvent(nullptr) != 0;
  auto* display = static_cast<Display*>(x_.display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{x_.fd, POLLIN, 0};
  return ::poll(&connection, 1, 0) > 0;
}

bool EventWaiter::wait(double timeout_s) const {
  if (sdl_queue_holds_events()) return true;
  if (x_.display == nullptr) {
    // SDL's wait counts whole milliseconds; the last fraction is slept precisely, so frames
    // keep their spacing instead of jittering by up to a millisecond.
    const double ms = timeout_s * 1000;
    if (ms < 1) {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
      return false;
    }
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::fmin(ms, 1e6))) != 0;
  }
  auto* display = static_cast<Display*>(x_.display);
  // What was drawn goes out before the sleep; replies read meanwhile may hold events already.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{x_.fd, POLLIN, 0};
  const double whole_s = std::floor(timeout_s);
  const timespec timeout{static_cast<time_t>(whole_s), static_cast<long>((timeout_s - whole_s) * 1e9)};
  // A quit signal's event goes into SDL's queue, not onto the connection: the caller's slices
  // bound how long it waits unseen.
  return ::ppoll(&connection, 1, &timeout, nullptr) > 0;
}

}  // namespace novalik
