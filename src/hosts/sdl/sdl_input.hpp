// SDL events into keys, wakes and window changes, and the screensaver's end on activity.
#pragma once

#include <SDL.h>

#include "core/keys.hpp"
#include "core/lone_modifier.hpp"
#include "hosts/sdl/sdl_options.hpp"

namespace novalik {

// What an event asks of the host beyond the keys it delivers.
enum class InputEffect { none, wake, redraw, new_surface, toggle_fullscreen };

// Whether `event` ends a screensaver whose pointer was at `pointer_start` (screen
// coordinates) when it began; `window_at` is the window's top-left corner on the screen.
bool ends_screensaver(const SDL_Event& event, SDL_Point window_at, SDL_Point pointer_start);

class SdlInput {
 public:
  // Hides the pointer of a screensaver's own window, or starts text input for the program.
  SdlInput(const SdlOptions& options, SDL_Window* window);

  // Delivers the event's keys into `keys`: a lone Shift, Ctrl or Alt wakes when released, a
  // left click is Enter, a wheel step an up or down arrow. Throws Terminated for a close, SIGINT, SIGTERM,
  // a destroyed foreign window, or activity that ends a screensaver.
  InputEffect handle(const SDL_Event& event, KeyBuffer& keys);

 private:
  InputEffect key_pressed(const SDL_KeyboardEvent& key, KeyBuffer& keys);
  InputEffect key_released(const SDL_Keysym& keysym);
  InputEffect wheel(const SDL_MouseWheelEvent& event, KeyBuffer& keys);

  bool screensaver_;
  bool foreign_window_;
  SDL_Window* window_;
  SDL_Point pointer_start_{};
  // Where the pointer started is known from the start on X; elsewhere (Wayland) there is no
  // screen position to ask for, and the first motion the window sees sets it.
  bool pointer_start_known_ = false;
  LoneModifierRule modifiers_;
  bool focus_seen_ = false;  // focus events came: the video driver (unlike the dummy one) tracks focus
};

}  // namespace novalik
