// What a host (the real window, or the scripted replay) supplies to the console.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/framebuffer.hpp"
#include "core/keys.hpp"
#include "core/lang.hpp"
#include "core/music.hpp"
#include "core/text.hpp"

namespace novalik {

// Thrown by `terminate`, and by a host whose window is closed: the program ends with status 0.
struct Terminated {};

// Thrown by a failing service: the program ends with this one line and status 1.
struct ServiceError {
  std::string message;
};

// What some keys do on a screen, in the program's words ("sterren", "kiezen").
struct KeyUse {
  std::span<const std::string_view> keys;
  std::string_view does;
  bool toggle = false;  // it switches something on and off, off where the screen starts
};

// A screen the program shows, as a host that names the keys for its user needs it.
struct ScreenShown {
  std::string_view name;                        // "help", "menu", "confirm" or a display's name
  std::span<const std::string_view> keys = {};  // the key texts it acts on
  std::string_view title = {};                  // what the screen shows, in a few words
  std::span<const KeyUse> uses = {};            // what those keys do, in the order of `keys`
  std::string_view other = {};                  // what any other key does; empty when it does nothing
  int chosen_colour = -1;                       // a text row in this colour is the highlighted choice
  Lang lang = Lang::nl;                         // the language of its words
};

class Host {
 public:
  virtual ~Host() = default;

  // One poll of the keyboard: deliver keys that have arrived into `keys`. A paced host also
  // holds the caller to its step rate here and shows `screen` at most once per refresh.
  virtual void poll(KeyBuffer& keys, Framebuffer& screen) = 0;
  // Shows `screen`, then blocks until a new key press (a lone modifier too), delivering keys.
  virtual void wait_key(KeyBuffer& keys, Framebuffer& screen) = 0;
  // Shows `screen` and plays the tones to their end; keys typed meanwhile go into `keys`.
  virtual void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) = 0;
  // Seconds since local midnight, in hundredths.
  virtual float clock_seconds() = 0;
  // Steps a second the caller's loop is held to from now on; 0 runs it unpaced.
  virtual void set_step_rate(double /*steps_per_second*/) {}
  // The next poll returns within `seconds`, however far its step is (a tiny --speed): the
  // caller keeps time of its own on the clock. A host that never waits long ignores it.
  virtual void wake_within(double /*seconds*/) {}
  // The program now shows `screen`; a host may tell its user which keys work there. Nothing
  // the program sees.
  virtual void show_screen(const ScreenShown& /*screen*/) {}
  // The program is about to wait for a key with `text` on the screen: a host may read it out
  // to its user. Nothing the program sees.
  virtual void text_shown(const TextGrid& /*text*/) {}
};

}  // namespace novalik
