// The real window, keyboard, speaker and clock, through SDL: the pieces wired together.
#include "hosts/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/wall_clock.hpp"
#include "hosts/x11/x11_window.hpp"

namespace novalik {

namespace {

// Events are handled at least this often in every state: a quit signal comes as an event in
// SDL's queue, which a wait on the X connection does not see.
constexpr double event_slice_s = 0.03;

}  // namespace

SdlHost::SdlHost(const SdlOptions& options)
    : options_(options),
      video_(options),
      audio_(options.mute),
      input_(options, video_.window()),
      events_(video_.window()),
      counter_start_(SDL_GetPerformanceCounter()),
      counter_hz_(static_cast<double>(SDL_GetPerformanceFrequency())),
      pacer_(video_.refresh_s()),
      stats_(options.stats) {}

double SdlHost::now_s() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter_start_) / counter_hz_;
}

void SdlHost::present(Framebuffer& screen) {
  const double start = now_s();
  if (!video_.present(screen)) return;
  const double end = now_s();
  pacer_.presented(end);
  stats_.presented(start, end, pacer_.paced());
  fps_.presented(video_.window(), end);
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

bool SdlHost::pump(KeyBuffer& keys) {
  // One pump reads everything the connection holds; the events are then taken without
  // pumping again for each.
  SDL_PumpEvents();
  last_pump_s_ = now_s();
  bool woke = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) woke |= handle(event, keys);
  // Drawing into a destroyed foreign window fails with an X error, noted on the way.
  if (options_.foreign_window != 0 && x11::window_gone()) throw Terminated{};
  return woke;
}

void SdlHost::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends) {
  for (;;) {
    const double now = now_s();
    if (now >= deadline_s) return;
    // One wait until the deadline, cut short only to handle events in time.
    const double slice_s = std::min(deadline_s - now, last_pump_s_ + event_slice_s - now);
    if (slice_s > 0 && !events_.wait(slice_s)) continue;
    // A key answers at once, however far the next step is (a tiny --speed).
    if (pump(keys) && key_ends) return;
    if (video_.needs_redraw()) present(screen);
    audio_.settle(now_s());
  }
}

void SdlHost::poll(KeyBuffer& keys, Framebuffer& screen) {
  // Several steps in one frame share a pump: it runs only when input is there, or to see
  // the signals in time.
  if (now_s() - last_pump_s_ >= event_slice_s || events_.input_pending()) pump(keys);
  const double now = now_s();
  audio_.settle(now);
  if (!pacer_.paced()) {
    // Unpaced: the loop runs free, and what it draws still shows once a refresh.
    if (video_.needs_redraw() || (screen.any_dirty() && pacer_.poll(now).present)) present(screen);
    return;
  }
  stats_.step();
  const PaceDecision decision = pacer_.poll(now);
  if (decision.present) present(screen);
  if (decision.wait_until_s > now) sleep_until(decision.wait_until_s, keys, screen, true);
}

void SdlHost::leave_pacing() {
  pacer_.restart();
  stats_.display_ended();
}

void SdlHost::wait_key(KeyBuffer& keys, Framebuffer& screen) {
  // Presses that arrived before the wait are typed ahead: they fill the buffer, not end the wait.
  pump(keys);
  present(screen);
  leave_pacing();
  for (;;) {
    // No timeout: a program waiting for a key wakes only for events, so it costs no CPU.
    // Closing the window, SIGINT and SIGTERM arrive as events too.
    SDL_Event event;
    const double close_s = audio_.close_due_s();
    if (std::isfinite(close_s)) {
      // The speaker closes once the last tune has sounded out; the wait then needs no timeout.
      const double ms = std::clamp((close_s - now_s()) * 1000, 0.0, event_slice_s * 1000);
      const int got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(ms)));
      audio_.settle(now_s());
      if (got == 0) continue;
    } else if (SDL_WaitEvent(&event) == 0) {
      continue;
    }
    if (handle(event, keys)) return;
    if (video_.needs_redraw()) present(screen);
  }
}

void SdlHost::play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) {
  pump(keys);
  present(screen);
  leave_pacing();
  // The tune's time starts now, also while its device is still opening.
  audio_.queue(tones, now_s());
  sleep_until(now_s() + tune_length_s(tones), keys, screen, false);
}

float SdlHost::clock_seconds() { return seconds_since_midnight(std::chrono::system_clock::now()); }

void SdlHost::set_step_rate(double steps_per_second) {
  pacer_.set_rate(steps_per_second * options_.speed);
  stats_.display_ended();
}

}  // namespace novalik
