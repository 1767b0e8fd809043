// The window's input rules on plain SDL events, without a window: lone modifiers at their
// release, the mouse as Enter and arrows, and a daemon's window left to the daemon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host.hpp"
#include "core/keys.hpp"
#include "hosts/sdl/sdl_input.hpp"

namespace novalik {
namespace {

using namespace std::string_literals;

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return key(SDL_KEYDOWN, sym, mod); }
SDL_Event up(SDL_Keycode sym) { return key(SDL_KEYUP, sym); }

SDL_Event button(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = which;
  return e;
}

SDL_Event wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.x = x;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}

SDL_Event focus(Uint8 change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = change;
  return e;
}

// What a run of events does: the effect of each, and the keys they leave in the buffer.
struct Outcome {
  std::vector<InputEffect> effects;
  std::vector<std::string> keys;
};

Outcome feed(const SdlOptions& options, const std::vector<SDL_Event>& events) {
  SdlInput input(options, nullptr);
  KeyBuffer buffer;
  Outcome out;
  for (const SDL_Event& e : events) out.effects.push_back(input.handle(e, buffer));
  while (!buffer.empty()) out.keys.push_back(buffer.pop());
  return out;
}

constexpr auto none = InputEffect::none;
constexpr auto wake = InputEffect::wake;
constexpr auto fullscreen = InputEffect::toggle_fullscreen;

TEST(SdlInput, LoneModifiersWakeAtTheirReleaseClicksAreEnterAndWheelStepsArrows) {
  struct Row {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<InputEffect> effects;
    std::vector<std::string> keys;
  };
  const std::string up_key(key_up), down_key(key_down), enter(key_enter);
  const Row rows[] = {
      {"shift alone", {down(SDLK_LSHIFT), up(SDLK_LSHIFT)}, {none, wake}, {}},
      {"AltGr alone", {down(SDLK_MODE), up(SDLK_MODE)}, {none, wake}, {}},
      {"alt+enter",
       {down(SDLK_LALT), down(SDLK_RETURN, KMOD_LALT), up(SDLK_RETURN), up(SDLK_LALT)},
       {none, fullscreen, none, none},
       {}},
      {"ctrl+F11", {down(SDLK_RCTRL), down(SDLK_F11, KMOD_RCTRL), up(SDLK_RCTRL)}, {none, fullscreen, none}, {}},
      {"shift+letter (its text follows as text input)",
       {down(SDLK_LSHIFT), down(SDLK_a, KMOD_LSHIFT), up(SDLK_a), up(SDLK_LSHIFT)},
       {none, none, none, none},
       {}},
      {"shift+click", {down(SDLK_RSHIFT), button(SDL_BUTTON_LEFT), up(SDLK_RSHIFT)}, {none, wake, none}, {enter}},
      {"focus left while alt was held",
       {down(SDLK_LALT), focus(SDL_WINDOWEVENT_FOCUS_LOST), up(SDLK_LALT)},
       {none, none, none},
       {}},
      {"left click", {button(SDL_BUTTON_LEFT)}, {wake}, {enter}},
      {"right and middle buttons", {button(SDL_BUTTON_RIGHT), button(SDL_BUTTON_MIDDLE)}, {none, none}, {}},
      {"wheel away from the user", {wheel(0, 1)}, {wake}, {up_key}},
      {"two steps towards the user", {wheel(0, -2)}, {wake}, {down_key, down_key}},
      {"a flipped wheel", {wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED)}, {wake}, {down_key}},
      {"sideways", {wheel(1, 0)}, {none}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome out = feed(SdlOptions{}, row.events);
    EXPECT_EQ(out.effects, row.effects);
    EXPECT_EQ(out.keys, row.keys);
  }
}

TEST(SdlInput, AScreensaverInADaemonsWindowTakesNoInput) {
  SdlOptions options;
  options.screensaver = true;
  options.foreign_window = 0x400001;
  const Outcome out =
      feed(options, {down(SDLK_LSHIFT), up(SDLK_LSHIFT), button(SDL_BUTTON_LEFT), wheel(0, 1), down(SDLK_ESCAPE)});
  EXPECT_EQ(out.effects, std::vector<InputEffect>(5, none));
  EXPECT_TRUE(out.keys.empty());
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Off X (Wayland; here no video driver at all) no screen position of the pointer can be read
// at the start: the first motion the window sees is where the pointer starts, not a movement.
TEST(SdlInput, AScreensaverWithNoPointerPositionStartsFromTheFirstMotion) {
  SdlOptions options;
  options.screensaver = true;
  SdlInput input(options, nullptr);
  KeyBuffer buffer;
  EXPECT_EQ(input.handle(motion(300, 200), buffer), none) << "the pointer the window opened under";
  EXPECT_EQ(input.handle(motion(305, 203), buffer), none) << "a nudge of 6 pixels";
  EXPECT_THROW(input.handle(motion(320, 200), buffer), Terminated) << "a move of 20 pixels";
}

}  // namespace
}  // namespace novalik
