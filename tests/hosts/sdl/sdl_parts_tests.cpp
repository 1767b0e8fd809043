// The window host's pure parts: the screensaver's end on activity.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "hosts/sdl/sdl_input.hpp"

namespace novalik {
namespace {

// Zeroing the whole event first leaves no field undefined beyond the type set here.
SDL_Event event_of(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event motion_to(int x, int y) {
  SDL_Event e = event_of(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

TEST(ScreensaverTest, KeysButtonsWheelsAndPointerTravelBeyondEightPixelsEndIt) {
  // In screen coordinates, while motion events count from the window's corner: 50 in a window at
  // 100 is 150, so no travel.
  const SDL_Point start{150, 150};
  struct Row {
    const char* name;
    SDL_Event event;
    SDL_Point window_at;
    bool ends;
  };
  // Travel is straight-line distance, not per axis: 6 and 6 give 36 + 36 = 72, over 8 * 8 = 64,
  // while exactly 8 still passes. In the last row 200 - 50 is 150 again.
  const Row rows[] = {
      {"a key", event_of(SDL_KEYDOWN), {100, 100}, true},
      {"a button", event_of(SDL_MOUSEBUTTONDOWN), {100, 100}, true},
      {"the wheel", event_of(SDL_MOUSEWHEEL), {100, 100}, true},
      {"a typed character alone", event_of(SDL_TEXTINPUT), {100, 100}, false},
      {"a window event", event_of(SDL_WINDOWEVENT), {100, 100}, false},
      {"the pointer where it was", motion_to(50, 50), {100, 100}, false},
      {"8 pixels away", motion_to(58, 50), {100, 100}, false},
      {"9 pixels away", motion_to(41, 50), {100, 100}, true},
      {"6 and 6 pixels away", motion_to(56, 56), {100, 100}, true},
      {"the window moved under a still pointer", motion_to(-50, -50), {200, 200}, false},
  };
  // A mismatch doesn't stop the loop, so the remaining rows still run.
  for (const Row& row : rows) EXPECT_EQ(ends_screensaver(row.event, row.window_at, start), row.ends) << row.name;
}

}  // namespace
}  // namespace novalik
