// The window host's pure parts: pixel expansion, changed rectangles, the fitting scale,
// the screensaver's end on activity, and the wall clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "core/dirty_rects.hpp"
#include "core/fitting_scale.hpp"
#include "core/palette.hpp"
#include "core/pixel_expand.hpp"
#include "core/wall_clock.hpp"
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

TEST(DirtyRectsTest, ChangedTilesMergeAlongTheirRowAndClipToWhatShows) {
  Framebuffer screen;
  screen.clear_dirty();
  screen.put(0, 0, 1);   // tile 0 of row 0
  screen.put(17, 0, 1);  // tiles 2 and 3: one run
  screen.put(25, 3, 1);
  screen.put(300, 100, 1);  // alone in tile row 12
  screen.put(639, 479, 1);  // the last tile
  screen.put(48, 0, 1);     // tile 6: one clean tile after tile 0, two after the run
  struct Row {
    const char* name;
    VisibleArea visible;
    std::vector<ScreenRect> want;
    int join_gap = 0;
  };
  const Row rows[] = {
      {"all shows", {}, {{0, 0, 8, 8}, {16, 0, 16, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"a gap of one tile joined", {}, {{0, 0, 32, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}, 1},
      {"one a tile row", {}, {{0, 0, 56, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}, Framebuffer::tiles_x},
      {"joined, then cut to what shows", {20, 0, 44, 480}, {{20, 0, 24, 8}}, Framebuffer::tiles_x},
      {"edges cut into tiles",
       {4, 2, 636, 476},
       {{4, 2, 4, 6}, {16, 2, 16, 6}, {48, 2, 8, 6}, {296, 96, 8, 8}, {632, 472, 4, 4}}},
      {"first tile out of sight",
       {20, 0, 640, 480},
       {{20, 0, 12, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"top row out of sight", {0, 8, 640, 480}, {{296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"only the centre", {270, 90, 370, 390}, {{296, 96, 8, 8}}},
  };
  std::vector<ScreenRect> rects{{1, 1, 1, 1}};  // replaced, not appended to
  for (const Row& row : rows) {
    dirty_rects(screen, row.visible, rects, row.join_gap);
    EXPECT_EQ(rects, row.want) << row.name;
  }
  screen.clear_dirty();
  dirty_rects(screen, {}, rects);
  EXPECT_TRUE(rects.empty());
}

// One palette for every pixel format: X visuals, SDL surfaces and the page's canvas.
TEST(PaletteTest, EachColourLandsInItsFormatsChannelsScaledToTheirWidth) {
  struct Row {
    const char* name;
    ChannelMasks masks;
    std::uint32_t grey;   // colour 7, 0xAAAAAA
    std::uint32_t brown;  // colour 6, 0xAA5500
    std::uint32_t white;  // colour 15
  };
  const Row rows[] = {
      {"xrgb8888", {0xFF0000, 0x00FF00, 0x0000FF}, 0xAAAAAA, 0xAA5500, 0xFFFFFF},
      {"the canvas's RGBA bytes", {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0xFFAAAAAA, 0xFF0055AA, 0xFFFFFFFF},
      {"rgb565", {0xF800, 0x07E0, 0x001F}, 0xAD55, 0xAAA0, 0xFFFF},
      {"xrgb2101010", {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x2A8AA2A8, 0x2A855000, 0x3FCFF3FC},
  };
  for (const Row& row : rows) {
    const std::array<std::uint32_t, 16> pixels = palette_pixels(row.masks);
    EXPECT_EQ(pixels[0], row.masks.alpha) << row.name;
    EXPECT_EQ(pixels[7], row.grey) << row.name;
    EXPECT_EQ(pixels[6], row.brown) << row.name;
    EXPECT_EQ(pixels[15], row.white) << row.name;
  }
}

TEST(FittingScaleTest, TheLargestWholeScaleInsideBothSidesAndAtLeastOne) {
  struct Row {
    int width;
    int height;
    int scale;
  };
  for (const Row row : {Row{640, 480, 1}, Row{1279, 960, 1}, Row{1280, 960, 2}, Row{1280, 959, 1}, Row{1920, 1050, 2},
                        Row{2560, 1440, 3}, Row{3840, 2160, 4}, Row{100, 100, 1}, Row{0, 0, 1}})
    EXPECT_EQ(fitting_scale(row.width, row.height), row.scale) << row.width << "x" << row.height;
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

TEST(WallClockTest, SecondsSinceLocalMidnightTruncatedToHundredths) {
  struct Row {
    int hour;
    int minute;
    int second;
    int millis;
    float want;
  };
  const Row rows[] = {
      {13, 45, 7, 456, static_cast<float>(49507.45)},
      {13, 45, 7, 999, static_cast<float>(49507.99)},
      {13, 45, 7, 0, 49507},
      {0, 0, 0, 5, 0},
      {23, 59, 59, 999, static_cast<float>(86399.99)},
  };
  for (const Row& row : rows) {
    std::tm local{};
    local.tm_year = 124;  // mid-January 2024, away from any daylight-saving change
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = row.hour;
    local.tm_min = row.minute;
    local.tm_sec = row.second;
    local.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(row.millis);
    EXPECT_EQ(seconds_since_midnight(at), row.want) << row.hour << ":" << row.minute << ":" << row.second;
  }
}

}  // namespace
}  // namespace novalik
