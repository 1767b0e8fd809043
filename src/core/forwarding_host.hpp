// A host that wraps another and passes on every call it does not change itself.
#pragma once

#include <vector>

#include "core/host.hpp"

namespace novalik {

// A wrapper overrides only the calls it changes; everything else, the screen announcements
// included, reaches the wrapped host as it was made.
class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& inner) : inner_(inner) {}

  void poll(KeyBuffer& keys, Framebuffer& screen) override { inner_.poll(keys, screen); }
  void wait_key(KeyBuffer& keys, Framebuffer& screen) override { inner_.wait_key(keys, screen); }
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) override {
    inner_.play_tune(tones, keys, screen);
  }
  float clock_seconds() override { return inner_.clock_seconds(); }
  void set_step_rate(double steps_per_second) override { inner_.set_step_rate(steps_per_second); }
  void wake_within(double seconds) override { inner_.wake_within(seconds); }
  void show_screen(const ScreenShown& screen) override { inner_.show_screen(screen); }
  void text_shown(const TextGrid& text) override { inner_.text_shown(text); }

 protected:
  Host& inner() { return inner_; }

 private:
  Host& inner_;
};

}  // namespace novalik
