// Virtual time is the count of keyboard events: each poll is one tick of the clock.
#include "hosts/replay/replay_host.hpp"

#include <algorithm>
#include <cmath>

#include "core/numeric.hpp"

namespace novalik {

ReplayHost::ReplayHost(std::vector<ScriptedKey> keys, double clock_start, double tick, long long max_polls)
    : script_(std::move(keys)), clock_start_(clock_start), tick_(tick), max_polls_(max_polls) {}

void ReplayHost::deliver(KeyBuffer& keys) {
  while (next_ < script_.size() && script_[next_].n <= n_) {
    if (!script_[next_].modifier_only) keys.push(script_[next_].text);
    ++next_;
  }
}

void ReplayHost::poll(KeyBuffer& keys, Framebuffer&) {
  if (n_ + 1 > max_polls_) throw RunEnded{"max-polls"};
  ++n_;
  deliver(keys);
}

void ReplayHost::wait_key(KeyBuffer& keys, Framebuffer&) {
  if (next_ == script_.size()) throw RunEnded{"keys"};
  n_ = std::max(n_, script_[next_].n);
  deliver(keys);
}

// A tune takes no time on the scripted clock: only polls move it.
void ReplayHost::play_tune(const std::vector<Tone>&, KeyBuffer&, Framebuffer&) {}

float ReplayHost::clock_seconds() {
  const auto reading = static_cast<float>(std::fmod(clock_start_ + tick_ * static_cast<double>(n_), seconds_per_day));
  // Just short of midnight can round up to 86400 itself, which the midnight clock reads as 0.
  return reading < single(seconds_per_day) ? reading : 0.0f;
}

}  // namespace novalik
