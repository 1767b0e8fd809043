// The real window, keyboard, speaker and clock, through SDL: the pieces wired together.
#include "hosts/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/wall_clock.hpp"
#include "hosts/sdl/quit_signals.hpp"
#include "hosts/sdl/x11_window.hpp"

namespace novalik {

namespace {

// SDL does some of its own upkeep in its pump (holding off the desktop's screensaver every
// 30 s); without input the pump still runs this often.
constexpr double upkeep_s = 5;

}  // namespace

SdlHost::SdlHost(const SdlOptions& options)
    : PacedHost(options.speed, options.stats),
      options_(options),
      video_(options),
      audio_(options.mute),
      input_(options, video_.window()),
      events_(video_.window(), quit_signal_fd()),
      counter_start_(SDL_GetPerformanceCounter()),
      counter_hz_(static_cast<double>(SDL_GetPerformanceFrequency())) {
  // The refresh is known once the window is open.
  loop().pacer() = TimerPacer(video_.refresh_s());
}

double SdlHost::now_s() { return static_cast<double>(SDL_GetPerformanceCounter() - counter_start_) / counter_hz_; }

bool SdlHost::present(Framebuffer& screen) {
  if (!video_.present(screen)) return false;
  fps_.presented(video_.window(), now_s());
  return true;
}

bool SdlHost::handle(const SDL_Event& event, KeyBuffer& keys) {
  switch (input_.handle(event, keys)) {
    case InputEffect::wake:
      return true;
    case InputEffect::redraw:
      video_.exposed();
      return false;
    case InputEffect::new_surface:
      video_.surface_changed();
      return false;
    case InputEffect::toggle_fullscreen:
      video_.toggle_fullscreen();
      return false;
    case InputEffect::none:
      return false;
  }
  return false;
}

bool SdlHost::pump(KeyBuffer& keys, bool read) {
  // One pump reads everything the connection holds; the events are then taken without
  // pumping again for each. With nothing on the connection, only SDL's queue is looked at.
  if (read || !events_.on_x11()) {
    SDL_PumpEvents();
    last_pump_s_ = now_s();
  }
  bool woke = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) woke |= handle(event, keys);
  // Drawing into a destroyed foreign window fails with an X error, noted on the way.
  if (options_.foreign_window != 0 && x11::window_gone()) throw Terminated{};
  return woke;
}

bool SdlHost::arrived(Arrived what, KeyBuffer& keys, Framebuffer& screen) {
  const bool upkeep = now_s() - last_pump_s_ >= upkeep_s;
  if (what == Arrived::nothing && !upkeep) return false;
  const bool woke = pump(keys, what == Arrived::connection || upkeep);
  if (video_.needs_redraw()) loop().show(screen);
  return woke;
}

bool SdlHost::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends) {
  for (;;) {
    // One wait until the deadline, on the input and the quit signals at once.
    const Arrived what = events_.wait(std::max(0.0, deadline_s - now_s()));
    // A key answers at once, however far the next step is (a tiny --speed).
    if (arrived(what, keys, screen) && key_ends) return true;
    audio_.settle(now_s());
    if (what == Arrived::nothing || now_s() >= deadline_s) return false;
  }
}

bool SdlHost::wait_input(KeyBuffer& keys, Framebuffer& screen) {
  // No timeout: a program waiting for a key wakes only for input, so it costs no CPU. The
  // speaker closes once the last tune has sounded out; only until then is there a timeout.
  const double close_s = audio_.close_due_s();
  const Arrived what = events_.wait(std::isfinite(close_s) ? std::max(0.0, close_s - now_s()) : close_s);
  audio_.settle(now_s());
  return arrived(what, keys, screen);
}

float SdlHost::clock_seconds() { return seconds_since_midnight(std::chrono::system_clock::now()); }

}  // namespace novalik
