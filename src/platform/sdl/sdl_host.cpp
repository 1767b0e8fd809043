// The real window, keyboard, speaker and clock, through SDL: the pieces wired together.
#include "platform/sdl/sdl_host.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl/wall_clock.hpp"
#include "platform/sdl/x11_window.hpp"

namespace novalik {

namespace {

constexpr int event_slice_ms = 30;  // events are handled at least this often during a sleep

}  // namespace

SdlHost::SdlHost(const SdlOptions& options)
    : options_(options),
      video_(options),
      audio_(options.mute),
      input_(options, video_.window()),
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

void SdlHost::pump(KeyBuffer& keys) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event, keys);
  // Drawing into a destroyed foreign window fails with an X error, noted on the way.
  if (options_.foreign_window != 0 && x11::window_gone()) throw Terminated{};
}

void SdlHost::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen) {
  for (;;) {
    const double remaining_ms = (deadline_s - now_s()) * 1000;
    if (remaining_ms <= 0) return;
    if (remaining_ms < 1) {
      // The event wait counts whole milliseconds; the last fraction is slept precisely, so
      // frames keep their spacing instead of jittering by up to a millisecond.
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(remaining_ms));
      continue;
    }
    const int timeout_ms = std::min(static_cast<int>(remaining_ms), event_slice_ms);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) {
      handle(event, keys);
      pump(keys);
      if (video_.needs_redraw()) present(screen);
    }
  }
}

void SdlHost::poll(KeyBuffer& keys, Framebuffer& screen) {
  pump(keys);
  const double now = now_s();
  if (!pacer_.paced()) {
    // Unpaced: the loop runs free, and what it draws still shows once a refresh.
    if (video_.needs_redraw() || (screen.any_dirty() && pacer_.poll(now).present)) present(screen);
    return;
  }
  stats_.step();
  const PaceDecision decision = pacer_.poll(now);
  if (decision.present) present(screen);
  if (decision.wait_until_s > now) sleep_until(decision.wait_until_s, keys, screen);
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
    if (SDL_WaitEvent(&event) == 0) continue;
    if (handle(event, keys)) return;
    if (video_.needs_redraw()) present(screen);
  }
}

void SdlHost::play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) {
  pump(keys);
  present(screen);
  leave_pacing();
  const double end = now_s() + tune_length_s(tones);
  audio_.queue(tones);
  sleep_until(end, keys, screen);
}

float SdlHost::clock_seconds() { return seconds_since_midnight(std::chrono::system_clock::now()); }

void SdlHost::set_step_rate(double steps_per_second) {
  pacer_.set_rate(steps_per_second * options_.speed);
  stats_.display_ended();
}

}  // namespace novalik
