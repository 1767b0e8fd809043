// The wrapper hosts: every call they do not change themselves reaches the host they wrap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host.hpp"
#include "shell/screensaver.hpp"
#include "tools/gif_recorder.hpp"

namespace novalik {
namespace {

// Notes each call with what it was given.
class NotingHost : public Host {
 public:
  // Kept in the order the calls arrive and compared as a whole list, so a call that is dropped,
  // doubled or out of order fails the test.
  std::vector<std::string> calls;

  void poll(KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override { calls.emplace_back("poll"); }
  void wait_key(KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override { calls.emplace_back("wait_key"); }
  // Of the tune only the number of tones is noted, so the two tones sent below read "play_tune 2".
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& /*keys*/, Framebuffer& /*screen*/) override {
    calls.push_back("play_tune " + std::to_string(tones.size()));
  }
  float clock_seconds() override {
    calls.emplace_back("clock_seconds");
    // A float holds 123.25 exactly, so the test can compare the value that came through the
    // wrapper for equality, with no tolerance.
    return 123.25F;
  }
  void set_step_rate(double steps_per_second) override {
    calls.push_back("set_step_rate " + std::to_string(steps_per_second));
  }
  void wake_within(double seconds) override { calls.push_back("wake_within " + std::to_string(seconds)); }
  void show_screen(const ScreenShown& screen) override { calls.push_back("show_screen " + std::string(screen.name)); }
  // Reads row 1, where the test puts its single q, so the grid's content is noted and not just the
  // call.
  void text_shown(const TextGrid& text) override { calls.push_back("text_shown " + text.row_text(1)); }
};

TEST(ForwardingHostTest, EachWrapperPassesOnEveryCallItDoesNotChange) {
  struct Wrapper {
    const char* name;
    // Each wrapper is built around a host it does not own, taken by reference.
    std::function<std::unique_ptr<Host>(Host&)> make;
  };
  const std::string film = testing::TempDir() + "/forwarding.gif";
  const Wrapper wrappers[] = {
      {"screensaver", [](Host& inner) { return std::make_unique<ScreensaverHost>(inner, 60); }},
      {"gif recorder", [&](Host& inner) { return std::make_unique<GifRecorder>(inner, film, 1000); }},
  };
  for (const Wrapper& w : wrappers) {
    // Declared before the wrapper so that it is destroyed after it: the wrapper may still reach
    // the host it wraps while it is being taken down. A fresh one for each wrapper starts with no
    // calls noted.
    NotingHost inner;
    const std::unique_ptr<Host> host = w.make(inner);
    KeyBuffer keys;
    auto screen = std::make_unique<Framebuffer>();
    auto text = std::make_unique<TextGrid>();
    text->put(1, 1, 'q', 7);

    host->poll(keys, *screen);
    host->wait_key(keys, *screen);
    host->play_tune({{440, 0.25, 0.2}, {0, 0.5, 0}}, keys, *screen);
    EXPECT_EQ(host->clock_seconds(), 123.25F) << w.name;
    host->set_step_rate(37);
    host->wake_within(2.5);
    host->show_screen({.name = "menu"});
    host->text_shown(*text);

    // The numbers go through std::to_string on both sides, so 37 is expected as "37.000000", just
    // as the noting host wrote it.
    EXPECT_EQ(inner.calls,
              (std::vector<std::string>{"poll", "wait_key", "play_tune 2", "clock_seconds",
                                        "set_step_rate " + std::to_string(37.0), "wake_within " + std::to_string(2.5),
                                        "show_screen menu", "text_shown q"}))
        << w.name;
  }
}

}  // namespace
}  // namespace novalik
