// The real window, keyboard, speaker and clock, through SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/host.hpp"
#include "core/paced_loop.hpp"
#include "core/pacer.hpp"
#include "hosts/sdl/fps_overlay.hpp"
#include "hosts/sdl/sdl_audio.hpp"
#include "hosts/sdl/sdl_input.hpp"
#include "hosts/sdl/sdl_options.hpp"
#include "hosts/sdl/sdl_video.hpp"

namespace novalik {

class SdlHost : public PacedHost<TimerPacer> {
 public:
  explicit SdlHost(const SdlOptions& options);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  float clock_seconds() override;
  // Names the screen and its keys in the window's title (not in a window another program owns).
  void show_screen(const ScreenShown& screen) override;

  // Frames presented, and the present interval and cost while a display ran; empty without --stats.
  std::string stats_report() const { return loop().stats().report(); }
  SDL_Window* window() const { return video_.window(); }
  // Closes the sound device before the window; false when its driver is stuck (see SdlAudio).
  bool close_sound() { return audio_.shut_down(); }

 private:
  // The window's side of the shared loop.
  double now_s() override;
  bool pump(KeyBuffer& keys) override { return pump(keys, true); }
  bool present(Framebuffer& screen) override;
  bool wait_paced(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override {
    return sleep_until(deadline_s, keys, screen, true);
  }
  bool wait_input(KeyBuffer& keys, Framebuffer& screen) override;
  void start_tune(const std::vector<Tone>& tones) override { audio_.queue(tones, now_s()); }
  void wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override {
    sleep_until(deadline_s, keys, screen, false);
  }

  // Applies one event; true when it wakes a key wait.
  bool handle(const SDL_Event& event, KeyBuffer& keys);
  // Handles every waiting event; true when one woke a key wait.
  bool pump(KeyBuffer& keys, bool read);
  // Handles what a wait found (`any`: events are queued); true when it woke a key wait.
  bool arrived(bool any, KeyBuffer& keys, Framebuffer& screen);
  // Sleeps until `deadline_s`, looking at the input at least once; with `key_ends`, a key
  // ends the sleep at once. True when a key woke it.
  bool sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends);

  SdlOptions options_;
  SdlVideo video_;  // first in, last out: it starts SDL and ends it
  SdlAudio audio_;
  SdlInput input_;
  std::uint64_t counter_start_;
  double counter_hz_;
  double last_pump_s_ = 0;
  FpsOverlay fps_{options_.fps};
};

}  // namespace novalik
