// The SDL host on SDL's dummy video driver: what a present leaves on the window surface,
// how key events reach the buffer and end a wait, and how a close ends the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "hosts/sdl/sdl_host.hpp"

namespace novalik {
namespace {

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  std::unique_ptr<SdlHost> open(int scale) {
    SdlOptions options;
    options.scale = scale;
    options.mute = true;
    auto host = std::make_unique<SdlHost>(options);
    // SDL's dummy desktop is 1024x768, too small for 2x: a larger window is made by hand.
    SDL_SetWindowSize(host->window(), screen_width * scale, screen_height * scale);
    return host;
  }

  // Presents at once: an empty tune shows the screen and takes no time.
  void present(SdlHost& host) { host.play_tune({}, keys, screen); }

  static void push_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  static void push_release(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }

  static void push_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }

  static void push_type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  // Pushes an event from another thread a little later, as a real key press arrives.
  template <typename Push>
  static std::thread later(Push push) {
    return std::thread([push] {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      push();
    });
  }

  static int pending_events() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  KeyBuffer keys;
  Framebuffer screen;
};

// Every window pixel: the framebuffer pixel it shows, scaled and centred, or black outside.
void expect_window_shows(SDL_Window* window, const Framebuffer& screen, int scale, int origin_x, int origin_y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      std::ptrdiff_t{y} * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int sx = (x - origin_x) / scale, sy = (y - origin_y) / scale;
      const bool inside = x >= origin_x && y >= origin_y && sx < screen_width && sy < screen_height;
      const std::uint32_t rgb = inside ? palette_rgb[screen.at(sx, sy)] : 0;
      const Uint32 want = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                     static_cast<Uint8>(rgb));
      if (row[x] != want && wrong++ < 5) ADD_FAILURE() << "window pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(SdlHostTest, APresentShowsTheWholeScreenAndThenEachChangedTile) {
  auto host = open(2);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) screen.put(x, y, static_cast<std::uint8_t>((x / 3 + y / 5) % 16));
  present(*host);
  expect_window_shows(host->window(), screen, 2, 0, 0);
  EXPECT_FALSE(screen.any_dirty());

  // Scattered changes, runs of tiles along a row, and both far corners.
  set_pixel(screen, 0, 0, 15);
  set_pixel(screen, 639, 479, 14);
  set_pixel(screen, 333, 7, 1);
  for (int x = 40; x < 300; ++x) set_pixel(screen, x, 200, 12);
  for (int y = 100; y < 140; ++y) set_pixel(screen, 500, y, 9);
  present(*host);
  expect_window_shows(host->window(), screen, 2, 0, 0);

  screen.fill(3);
  present(*host);
  expect_window_shows(host->window(), screen, 2, 0, 0);
}

TEST_F(SdlHostTest, AResizedWindowIsRedrawnCentredOnBlackAtTheLargestWholeScale) {
  auto host = open(1);
  for (int x = 0; x < screen_width; ++x) set_pixel(screen, x, x % screen_height, 10);
  present(*host);
  expect_window_shows(host->window(), screen, 1, 0, 0);

  SDL_SetWindowSize(host->window(), 1500, 1000);  // room for 2x, with borders both ways
  present(*host);
  expect_window_shows(host->window(), screen, 2, (1500 - 1280) / 2, (1000 - 960) / 2);
}

TEST_F(SdlHostTest, KeyEventsEnterTheBufferAsKeyTexts) {
  auto host = open(1);
  push_key(SDLK_UP);
  push_key(SDLK_PERIOD);  // its character comes as the text input that follows
  push_text(".");
  push_key(SDLK_RETURN, KMOD_LALT);  // the window's, not the program's
  push_key(SDLK_F11);
  push_key(SDLK_F11);
  push_key(SDLK_LSHIFT);
  push_text(" ");
  host->poll(keys, screen);
  EXPECT_EQ(keys.pop(), key_up);
  EXPECT_EQ(keys.pop(), ".");
  EXPECT_EQ(keys.pop(), " ");
  EXPECT_TRUE(keys.empty());
}

TEST_F(SdlHostTest, KeysBeyondSixteenAreDropped) {
  auto host = open(1);
  for (char c = 'a'; c < 'a' + 20; ++c) push_text(std::string(1, c).c_str());
  host->poll(keys, screen);
  ASSERT_EQ(keys.size(), KeyBuffer::capacity);
  EXPECT_EQ(keys.pop(), "a");
}

TEST_F(SdlHostTest, WaitKeyEndsAtANewPressNotAtKeysTypedAhead) {
  auto host = open(1);
  push_key(SDLK_ESCAPE);  // typed before the wait: it waits in the buffer
  std::thread typist = later([] { push_key(SDLK_DOWN); });
  host->wait_key(keys, screen);
  typist.join();
  EXPECT_EQ(pending_events(), 0) << "the wait ended before the new press";
  EXPECT_EQ(keys.pop(), key_escape);
  EXPECT_EQ(keys.pop(), key_down);
}

TEST_F(SdlHostTest, ALoneModifierEndsAWaitAndEntersNothing) {
  auto host = open(1);
  std::atomic<bool> woken{false};
  std::thread typist([&woken] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    push_key(SDLK_RCTRL);
    push_release(SDLK_RCTRL);
    // A wait that ignores the modifier is ended by typed keys instead, which then show; they
    // are repeated so that a lost event cannot leave the test hanging.
    for (int i = 0; i < 1000 && !woken; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (i % 100 == 99) push_text("x");
    }
  });
  host->wait_key(keys, screen);
  woken = true;
  typist.join();
  EXPECT_TRUE(keys.empty());
}

TEST_F(SdlHostTest, ClosingEndsTheProgramFromEveryState) {
  auto host = open(1);
  push_type(SDL_QUIT);
  EXPECT_THROW(host->poll(keys, screen), Terminated);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(host->window());
  std::thread closer = later([close] {
    SDL_Event e = close;
    SDL_PushEvent(&e);
  });
  EXPECT_THROW(host->wait_key(keys, screen), Terminated);
  closer.join();

  // A tune is cut short by the close, not played out.
  std::thread quitter = later([] { push_type(SDL_QUIT); });
  EXPECT_THROW(host->play_tune({{440, 10, 8.75}}, keys, screen), Terminated);
  quitter.join();
}

TEST_F(SdlHostTest, TheClockCountsSecondsSinceLocalMidnightInHundredths) {
  auto host = open(1);
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const double expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  const float seconds = host->clock_seconds();
  ASSERT_GE(seconds, 0.0f);
  ASSERT_LT(seconds, 86400.0f);
  const double apart = std::abs(seconds - expected);
  EXPECT_LT(std::min(apart, 86400 - apart), 2.0);
  EXPECT_EQ(seconds, static_cast<float>(std::nearbyint(seconds * 100.0) / 100.0)) << "not whole hundredths";
}

}  // namespace
}  // namespace novalik
