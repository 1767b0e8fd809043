// The scripted host: keys arrive by poll count, the clock ticks per poll, nothing waits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/host.hpp"

namespace novalik {

struct ScriptedKey {
  long long n;       // arrives once the poll count reaches n
  std::string text;  // key text; empty for a lone modifier press
  bool modifier_only = false;
};

// Thrown when a scripted run reaches its end: "keys" or "max-polls".
struct RunEnded {
  std::string reason;
};

class ReplayHost : public Host {
 public:
  ReplayHost(std::vector<ScriptedKey> keys, double clock_start = 36000, double tick = 0.01,
             long long max_polls = 100000);

  void poll(KeyBuffer& keys, Framebuffer& screen) override;
  void wait_key(KeyBuffer& keys, Framebuffer& screen) override;
  void play_tune(const std::vector<Tone>& tones, KeyBuffer& keys, Framebuffer& screen) override;
  float clock_seconds() override;

  long long polls() const { return n_; }

 private:
  void deliver(KeyBuffer& keys);

  std::vector<ScriptedKey> script_;
  std::size_t next_ = 0;
  double clock_start_;
  double tick_;
  long long max_polls_;
  long long n_ = 0;
};

}  // namespace novalik
