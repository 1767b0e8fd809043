// Waiting for input: on X11 one wait on SDL's own connection and the quit signals together,
// elsewhere SDL's event wait.
#include "hosts/sdl/x11_events.hpp"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>

namespace novalik {

namespace {

bool sdl_queue_holds_events() { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE; }

Arrived sdl_wait(double timeout_s) {
  if (std::isinf(timeout_s)) return SDL_WaitEvent(nullptr) != 0 ? Arrived::queued : Arrived::nothing;
  // SDL's wait counts whole milliseconds; the last fraction is slept precisely, so frames
  // keep their spacing instead of jittering by up to a millisecond.
  const double ms = timeout_s * 1000;
  if (ms < 1) {
    if (SDL_PollEvent(nullptr) != 0) return Arrived::queued;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    return Arrived::nothing;
  }
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) != 0 ? Arrived::queued : Arrived::nothing;
}

}  // namespace

Arrived EventWaiter::wait(double timeout_s) const {
  if (!std::isinf(timeout_s)) timeout_s = std::clamp(timeout_s, 0.0, longest_wait_s);
  if (x_.display == nullptr) return sdl_wait(timeout_s);
  auto* display = static_cast<Display*>(x_.display);
  // What was drawn goes out before the sleep; replies read meanwhile may hold events already.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return Arrived::connection;
  if (sdl_queue_holds_events()) return Arrived::queued;
  pollfd fds[2] = {{x_.fd, POLLIN, 0}, {quit_fd_, POLLIN, 0}};
  timespec timeout{};
  if (!std::isinf(timeout_s)) {
    const double whole_s = std::floor(timeout_s);
    timeout = {static_cast<time_t>(whole_s), static_cast<long>((timeout_s - whole_s) * 1e9)};
  }
  if (::ppoll(fds, quit_fd_ >= 0 ? 2 : 1, std::isinf(timeout_s) ? nullptr : &timeout, nullptr) <= 0) {
    return Arrived::nothing;
  }
  // A hang-up too: reading it is how a lost connection ends the program.
  return fds[0].revents != 0 ? Arrived::connection : Arrived::queued;
}

}  // namespace novalik
