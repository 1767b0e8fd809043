// The real window, keyboard, speaker and clock on X: Xlib, XKB and ALSA.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "core/changed_pixels.hpp"
#include "core/host.hpp"
#include "core/lone_modifier.hpp"
#include "core/paced_loop.hpp"
#include "core/pacer.hpp"
#include "hosts/common/fps_counter.hpp"
#include "hosts/common/tune_speaker.hpp"
#include "hosts/x11/x11_events.hpp"
#include "hosts/x11/x11_present.hpp"
#include "hosts/x11/x11_window.hpp"
#include "options/desktop_options.hpp"

// Xlib's XEvent, kept out of this header with Xlib's macros.
union _XEvent;  // NOLINT(bugprone-reserved-identifier): Xlib's own name

namespace novalik {

class X11Host : public PacedHost<TimerPacer> {
 public:
  // Opens the window (with `root`, the root or the daemon's window); WindowError when it
  // cannot, Terminated when the daemon's window went while it was being opened.
  X11Host(const WindowOptions& options, bool root);
  X11Host(const X11Host&) = delete;
  X11Host& operator=(const X11Host&) = delete;

  float clock_seconds() override;
  // Names the screen and its keys in the window's title (not in a window another program owns).
  void show_screen(const ScreenShown& screen) override;

  // Frames presented, and the present interval and cost while a display ran; empty without --stats.
  std::string stats_report() const { return loop().stats().report(); }
  // Closes the sound device before the window; false when its driver is stuck (see TuneSpeaker).
  bool close_sound() { return audio_.shut_down(); }

 private:
  // The window's side of the shared loop.
  double now_s() override;
  bool pump(KeyBuffer& keys) override;
  bool present(Framebuffer& screen) override;
  bool wait_paced(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override {
    return sleep_until(deadline_s, keys, screen, true);
  }
  bool wait_input(KeyBuffer& keys, Framebuffer& screen) override;
  void start_tune(const std::vector<Tone>& tones) override { audio_.queue(tones, now_s()); }
  void wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override {
    sleep_until(deadline_s, keys, screen, false);
  }

  // Applies one event; true when it wakes a key wait. Throws Terminated for a close, the
  // daemon's window destroyed, or activity that ends a screensaver.
  bool handle(const _XEvent& event, KeyBuffer& keys);
  bool key_pressed(const _XEvent& event, KeyBuffer& keys);
  bool key_released(const _XEvent& event);
  // Handles what a wait found; true when it woke a key wait.
  bool arrived(Arrived what, KeyBuffer& keys, Framebuffer& screen);
  bool sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends);
  // Shows what changed on `screen`; false when nothing could be shown.
  bool show(Framebuffer& screen);
  // The picture's scale and centre in the window as it is now; a full redraw is due.
  void place();
  // The frame rate in the window's bottom-left corner (--fps), over what was presented.
  void draw_fps();
  // Holds off the desktop's screensaver, as a program one watches does, every half minute.
  void hold_off_screensaver();
  // Ends the run quietly once the daemon's window is gone.
  void check_gone();

  WindowOptions options_;
  X11Window window_;
  std::unique_ptr<X11Presenter> presenter_;
  ChangedPixels changed_pixels_;
  FpsCounter fps_;
  std::array<std::vector<WindowRect>, 16> fps_rects_;
  TuneSpeaker audio_;
  EventWaiter events_;
  LoneModifierRule modifiers_;
  std::bitset<256> keys_down_;  // by key code: a press of a key already down is the keyboard's repeat
  Placement at_;
  bool full_redraw_ = true;
  bool holds_off_ = false;
  double hold_off_at_s_ = 0;
  bool pointer_start_known_ = false;
  int pointer_start_x_ = 0;
  int pointer_start_y_ = 0;
};

}  // namespace novalik
