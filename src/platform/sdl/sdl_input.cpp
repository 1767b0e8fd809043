// SDL events into keys, wakes and window changes, and the screensaver's end on activity.
#include "platform/sdl/sdl_input.hpp"

#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/sdl/sdl_keys.hpp"
#include "platform/sdl/x11_window.hpp"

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
    case KeyAction::Kind::modifier_only:
      return InputEffect::wake;
    case KeyAction::Kind::toggle_fullscreen:
      return InputEffect::toggle_fullscreen;
    case KeyAction::Kind::ignore:
      return InputEffect::none;
  }
  return InputEffect::none;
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
    SDL_GetGlobalMouseState(&pointer_start_.x, &pointer_start_.y);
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
      if (ends_screensaver(event, window_at, pointer_start_)) throw Terminated{};
    }
    if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) return InputEffect::none;
  }
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT and SIGTERM, which SDL turns into this event
      throw Terminated{};
    case SDL_WINDOWEVENT:
      return window_effect(event.window);
    case SDL_KEYDOWN:
      return key_effect(event.key.keysym, keys);
    case SDL_SYSWMEVENT:
      if (x11::note_event(event.syswm.msg)) throw Terminated{};
      return InputEffect::none;
    case SDL_TEXTINPUT: {
      const std::vector<std::string> typed = map_text_input(event.text.text);
      for (const std::string& k : typed) keys.push(k);
      return typed.empty() ? InputEffect::none : InputEffect::wake;
    }
    default:
      return InputEffect::none;
  }
}

}  // namespace novalik
