// The web page's canvas, keyboard, Web Audio and clock, for the browser build.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/dirty_rects.hpp"
#include "core/host.hpp"
#include "core/key_map.hpp"
#include "core/lone_modifier.hpp"
#include "core/paced_loop.hpp"

namespace novalik {

struct WebOptions {
  double speed = 1.0;  // multiplies every step rate
};

// The browser runs the program between its own events: every present, wait and tune yields
// to it (the build's asynchronous unwinding), so the shell and displays stay plain loops.
class WebHost : public PacedHost<FramePacer, NoPresentStats> {
 public:
  explicit WebHost(const WebOptions& options);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  float clock_seconds() override;
  void show_screen(const ScreenShown& screen) override;
  void text_shown(const TextGrid& text) override;

  // Shows what the screen holds now, whatever has changed.
  bool present(Framebuffer& screen) override;
  // Called from the page's key handlers while the program sleeps: a press (`repeat` when the
  // keyboard repeats it), a release, and the page losing the keyboard.
  void key_down(const KeyAction& action, KeyRole role, bool repeat);
  void key_up(KeyRole role);
  void keyboard_lost() { lone_modifier_.reset(); }
  // The console's text, whose top row holds a display's setting readout: the page hears a
  // changed setting from it. Never traced, as the program calls nothing for it.
  void watch_text(const TextGrid& text) { watched_text_ = &text; }

 private:
  // The page's side of the shared loop.
  double now_s() override;
  bool pump(KeyBuffer& keys) override;
  // One animation frame of the page: the program sleeps until the browser's next repaint.
  bool wait_paced(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override;
  bool wait_input(KeyBuffer& keys, Framebuffer& screen) override;
  void start_tune(const std::vector<Tone>& tones) override;
  void wait_tune(double deadline_s, KeyBuffer& keys, Framebuffer& screen) override;
  // Tells the page when a display's readout row changes.
  void stepped() override;

  void deliver(const KeyAction& action);

  std::vector<std::uint32_t> rgba_;  // the screen expanded through the palette, as the canvas takes it
  std::array<std::uint32_t, 16> colours_;
  std::vector<ScreenRect> changed_;
  // Keys typed while the program slept; as many as the key buffer holds, as on the PC.
  std::vector<KeyAction> pending_;
  LoneModifierRule lone_modifier_;
  bool painted_ = false;  // false until the first present puts the whole screen

  // What the page has been told of the screen's text, and how the screen marks its choice.
  std::string text_sent_;
  int chosen_colour_ = -1;
  const TextGrid* watched_text_ = nullptr;
  std::string readout_sent_;               // the top row as the page last heard it
  const KeyBuffer* taken_into_ = nullptr;  // where keys go: handled once it is empty again
  bool keys_unhandled_ = false;            // keys taken that a display has not handled yet
  unsigned text_changes_seen_ = 0;         // the text's change count when it was last looked at
};

}  // namespace novalik
