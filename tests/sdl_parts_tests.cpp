// The window host's pure parts: pixel expansion and the screensaver's end on activity.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/pixel_expand.hpp"
#include "hosts/sdl/sdl_input.hpp"

namespace novalik {
namespace {

TEST(PixelExpandTest, EachPixelBecomesAScaleByScaleBlockOfItsColoursBytes) {
  if (std::endian::native != std::endian::little) GTEST_SKIP() << "byte expectations are little-endian";
  std::array<std::uint32_t, 16> colours{};
  for (std::uint32_t c = 0; c < 16; ++c) colours[c] = 0xA1B2C300u + c * 0x010101u;
  const std::uint8_t src[] = {3, 0, 15};
  constexpr int count = 3;
  constexpr std::uint8_t untouched = 0xEE;
  struct Row {
    int bpp;
    int scale;
  };
  for (const Row row : {Row{1, 1}, Row{2, 3}, Row{3, 2}, Row{4, 1}, Row{4, 2}}) {
    const int pitch = count * row.scale * row.bpp + 5;  // rows padded, as surfaces may be
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(pitch * (row.scale + 1)), untouched);
    PixelExpander(colours, row.bpp).expand(src, count, surface.data(), pitch, row.scale);
    int wrong = 0;
    for (int y = 0; y <= row.scale; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const int pixel = x / (row.bpp * row.scale);
        std::uint8_t want = untouched;
        if (y < row.scale && pixel < count) {
          const std::uint32_t v = colours[src[pixel]];
          want = static_cast<std::uint8_t>(v >> (8 * (x % row.bpp)));
        }
        if (surface[static_cast<std::size_t>(y) * pitch + x] != want && wrong++ < 3)
          ADD_FAILURE() << row.bpp << " bytes, scale " << row.scale << ": byte " << x << " of row " << y;
      }
    }
  }
}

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
  const SDL_Point start{150, 150};
  struct Row {
    const char* name;
    SDL_Event event;
    SDL_Point window_at;
    bool ends;
  };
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
  for (const Row& row : rows) EXPECT_EQ(ends_screensaver(row.event, row.window_at, start), row.ends) << row.name;
}

}  // namespace
}  // namespace novalik
