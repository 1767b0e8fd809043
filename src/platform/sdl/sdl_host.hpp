// The real window, keyboard, speaker and clock, through SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace novalik {

struct SdlOptions {
  bool fullscreen = false;
  int scale = 0;       // 0: the largest whole scale that fits the usable display area
  double speed = 1.0;  // multiplies every step rate
  bool mute = false;
  bool stats = false;  // keep present timings for `stats_report`
  // Input ends the run with Terminated, as a screensaver's does; in a foreign window it is ignored.
  bool screensaver = false;
  unsigned long foreign_window = 0;  // an X window to draw into instead of opening one; 0: none
};

// Thrown when no window can be opened; what() is SDL's reason.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const SdlOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void poll(KeyBuffer& keys, Framebuffer& screen) override;
  void wait_key(KeyBuffer& keys, Framebuffer& screen) override;
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) override;
  float clock_seconds() override;
  void set_step_rate(double steps_per_second) override;

  // Frames presented, and the present interval and cost while a display ran; empty without --stats.
  std::string stats_report() const;
  SDL_Window* window() const { return window_; }

 private:
  enum class Wake { none, key };

  double now_s() const;
  Wake handle(const SDL_Event& event, KeyBuffer& keys);
  Wake pump(KeyBuffer& keys);
  // Sleeps on the event queue until `deadline_s`, handling events at least every 30 ms.
  void sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen);
  void present(Framebuffer& screen);
  void redraw_if_needed(Framebuffer& screen);
  void present_frame(Framebuffer& screen, double now);
  void toggle_fullscreen();
  bool fetch_surface();
  void end_on_activity(const SDL_Event& event);

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's; invalid after every size change
  SDL_AudioDeviceID audio_ = 0;     // 0: tunes are silent but keep their time
  std::array<std::uint32_t, 16> colours_{};
  int scale_ = 1;
  int origin_x_ = 0;  // negative when the window is smaller than the picture: its centre shows
  int origin_y_ = 0;
  int pointer_x_ = 0;  // where the pointer was at the start, on the screen
  int pointer_y_ = 0;
  bool full_redraw_ = true;
  std::vector<SDL_Rect> rects_;

  std::uint64_t counter_start_ = 0;
  double counter_hz_ = 1;
  double refresh_s_ = 1.0 / 60;
  double step_rate_ = 0;  // after --speed
  bool pacing_ = false;   // false until the first paced poll sets the deadlines
  double step_due_s_ = 0;
  double next_frame_s_ = 0;
  double last_present_s_ = -1;

  std::uint64_t frames_ = 0;
  std::uint64_t paced_steps_ = 0;
  double stats_previous_s_ = -1;  // last present of the running display, -1 between displays
  std::vector<float> intervals_ms_;
  std::vector<float> costs_ms_;
};

}  // namespace novalik
