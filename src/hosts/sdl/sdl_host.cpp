// The real window, keyboard, speaker and clock, through SDL: the pieces wired together.
#include "hosts/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <thread>

#include "core/screen_title.hpp"
#include "core/wall_clock.hpp"

namespace novalik {

namespace {

// SDL does some of its own upkeep in its pump (holding off the desktop's screensaver every
// 30 s); without input the pump still runs this often.
constexpr double upkeep_s = 5;

// The longest one wait sleeps: a far deadline (a tiny --speed) is waited for in such parts, so
// no timeout overflows what SDL's waits take.
constexpr double longest_wait_s = 1000;

// Sleeps until an event is queued or `timeout_s` has passed (infinity: no limit); true when
// one is queued.
bool wait_events(double timeout_s) {
  if (std::isinf(timeout_s)) return SDL_WaitEvent(nullptr) != 0;
  timeout_s = std::clamp(timeout_s, 0.0, longest_wait_s);
  // SDL's wait counts whole milliseconds; the last fraction is slept precisely, so frames
  // keep their spacing instead of jittering by up to a millisecond.
  const double ms = timeout_s * 1000;
  if (ms < 1) {
    if (SDL_PollEvent(nullptr) != 0) return true;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    return false;
  }
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) != 0;
}

}  // namespace

SdlHost::SdlHost(const SdlOptions& options)
    : PacedHost(options.speed, options.stats),
      options_(options),
      video_(options),
      audio_(options.mute),
      input_(options, video_.window()),
      counter_start_(SDL_GetPerformanceCounter()),
      counter_hz_(static_cast<double>(SDL_GetPerformanceFrequency())) {
  // The refresh is known once the window is open.
  loop().pacer() = TimerPacer(video_.refresh_s());
}

void SdlHost::show_screen(const ScreenShown& screen) {
  SDL_SetWindowTitle(video_.window(), screen_title(screen).c_str());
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
  // pumping again for each.
  if (read) {
    SDL_PumpEvents();
    last_pump_s_ = now_s();
  }
  bool woke = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) woke |= handle(event, keys);
  return woke;
}

bool SdlHost::arrived(bool any, KeyBuffer& keys, Framebuffer& screen) {
  const bool upkeep = now_s() - last_pump_s_ >= upkeep_s;
  if (!any && !upkeep) return false;
  const bool woke = pump(keys, true);
  if (video_.needs_redraw()) loop().show(screen);
  return woke;
}

bool SdlHost::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends) {
  for (;;) {
    const double left_s = deadline_s - now_s();
    const bool any = wait_events(std::max(0.0, left_s));
    // A key answers at once, however far the next step is (a tiny --speed).
    if (arrived(any, keys, screen) && key_ends) return true;
    audio_.settle(now_s());
    // A wait cut to its longest part goes on until the deadline.
    if ((!any && left_s <= longest_wait_s) || now_s() >= deadline_s) return false;
  }
}

bool SdlHost::wait_input(KeyBuffer& keys, Framebuffer& screen) {
  // No timeout: a program waiting for a key wakes only for input, so it costs no CPU. The
  // speaker closes once the last tune has sounded out; only until then is there a timeout.
  const double close_s = audio_.close_due_s();
  const bool any = wait_events(std::isfinite(close_s) ? std::max(0.0, close_s - now_s()) : close_s);
  audio_.settle(now_s());
  return arrived(any, keys, screen);
}

float SdlHost::clock_seconds() { return seconds_since_midnight(std::chrono::system_clock::now()); }

}  // namespace novalik
