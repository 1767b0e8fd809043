// SDL events into keys, wakes and window changes, and the screensaver's end on activity.
#include "hosts/sdl/sdl_input.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "core/host.hpp"
#include "hosts/sdl/sdl_keys.hpp"

namespace novalik {

namespace {

// A screensaver ends when the pointer has moved farther than this, in screen pixels, from
// where it was at the start; a nudged desk does not end it.
constexpr int pointer_travel_px = 8;

InputEffect window_effect(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw Terminated{};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      return InputEffect::new_surface;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      return InputEffect::redraw;
    default:
      return InputEffect::none;
  }
}

InputEffect key_effect(const SDL_Keysym& keysym, KeyBuffer& keys) {
  const KeyAction action = map_key_down(keysym);
  switch (action.kind) {
    case KeyAction::Kind::key:
      keys.push(action.text);  // dropped when the buffer is full, as on the PC
      return InputEffect::wake;
    case KeyAction::Kind::modifier_only:  // counted at its release, in SdlInput::key_released
    case KeyAction::Kind::ignore:
      return InputEffect::none;
    case KeyAction::Kind::toggle_fullscreen:
      return InputEffect::toggle_fullscreen;
  }
  return InputEffect::none;
}

// Keyboard and mouse input, which a screensaver in a daemon's window leaves to the daemon.
bool is_input(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEWHEEL;
}

}  // namespace

bool ends_screensaver(const SDL_Event& event, SDL_Point window_at, SDL_Point pointer_start) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      return true;
    case SDL_MOUSEMOTION: {
      // Screen coordinates, so a window moved under a still pointer is no movement.
      const int dx = window_at.x + event.motion.x - pointer_start.x;
      const int dy = window_at.y + event.motion.y - pointer_start.y;
      return dx * dx + dy * dy > pointer_travel_px * pointer_travel_px;
    }
    default:
      return false;
  }
}

SdlInput::SdlInput(const SdlOptions& options, SDL_Window* window)
    : screensaver_(options.screensaver), foreign_window_(options.foreign_window != 0), window_(window) {
  if (foreign_window_) return;
  // A screensaver in its own window hides the pointer, as screensavers do.
  if (screensaver_) {
    SDL_ShowCursor(SDL_DISABLE);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
      SDL_GetGlobalMouseState(&pointer_start_.x, &pointer_start_.y);
      pointer_start_known_ = true;
    }
  } else {
    SDL_StartTextInput();
  }
}

InputEffect SdlInput::handle(const SDL_Event& event, KeyBuffer& keys) {
  if (screensaver_) {
    // In a daemon's window the daemon watches the input and ends the run with a signal.
    if (!foreign_window_) {
      SDL_Point window_at{};
      SDL_GetWindowPosition(window_, &window_at.x, &window_at.y);
      if (event.type == SDL_MOUSEMOTION && !pointer_start_known_) {
        // The pointer the window opened under, seen for the first time: no movement yet.
        pointer_start_ = {window_at.x + event.motion.x, window_at.y + event.motion.y};
        pointer_start_known_ = true;
      }
      if (ends_screensaver(event, window_at, pointer_start_)) throw Terminated{};
    }
    if (is_input(event.type)) return InputEffect::none;
  }
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT, SIGTERM and SIGHUP, which the host turns into this event
      throw Terminated{};
    case SDL_WINDOWEVENT:
      // SDL releases the keys still down when focus leaves, and on its return the keys it
      // finds up: neither is a press made here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        modifiers_.reset();
        focus_seen_ = true;
      }
      return window_effect(event.window);
    case SDL_KEYDOWN:
      return key_pressed(event.key, keys);
    case SDL_KEYUP:
      return key_released(event.key.keysym);
    case SDL_MOUSEBUTTONDOWN:
      modifiers_.key_down(KeyRole::other);  // a click while a modifier is held makes it no lone press
      if (event.button.button != SDL_BUTTON_LEFT) return InputEffect::none;
      keys.push(key_enter);
      return InputEffect::wake;
    case SDL_MOUSEWHEEL:
      return wheel(event.wheel, keys);
    case SDL_TEXTINPUT: {
      const std::vector<std::string> typed = map_text_input(event.text.text);
      for (const std::string& k : typed) keys.push(k);
      return typed.empty() ? InputEffect::none : InputEffect::wake;
    }
    default:
      return InputEffect::none;
  }
}

InputEffect SdlInput::key_pressed(const SDL_KeyboardEvent& key, KeyBuffer& keys) {
  const KeyRole role = sdl_key_role(key.keysym.sym);
  // Alt+Enter, Shift+letter: the modifier held meanwhile is not pressed alone.
  modifiers_.key_down(role, key.repeat != 0);
  if (role != KeyRole::other) return InputEffect::none;
  return key_effect(key.keysym, keys);
}

InputEffect SdlInput::key_released(const SDL_Keysym& keysym) {
  if (!modifiers_.key_up(sdl_key_role(keysym.sym))) return InputEffect::none;
  // The releases SDL makes up as focus leaves are read after the window has lost it. (A
  // video driver without focus, as the dummy one, reports no focus at all.)
  const bool focused = !focus_seen_ || SDL_GetKeyboardFocus() == window_;
  return focused ? InputEffect::wake : InputEffect::none;
}

InputEffect SdlInput::wheel(const SDL_MouseWheelEvent& event, KeyBuffer& keys) {
  const int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  if (steps == 0) return InputEffect::none;  // a sideways scroll
  for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) keys.push(steps > 0 ? key_up : key_down);
  return InputEffect::wake;
}

}  // namespace novalik
