// The frame rate that --fps shows, from the times of the presents alone.
#include "hosts/common/fps_counter.hpp"

#include <cstdio>

namespace novalik {

namespace {

constexpr double span_s = 1.0;     // the rate is that of the presents in the last second
constexpr double refresh_s = 0.5;  // and changes at most this often, so that it can be read

}  // namespace

void FpsCounter::presented(double now_s) {
  times_s_.push_back(now_s);
  while (times_s_.front() < now_s - span_s) times_s_.pop_front();
  if (text_at_s_ >= 0 && now_s - text_at_s_ < refresh_s) return;
  text_at_s_ = now_s;
  if (times_s_.size() >= 2 && times_s_.back() > times_s_.front()) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.1f",
                  static_cast<double>(times_s_.size() - 1) / (times_s_.back() - times_s_.front()));
    text_ = text;
  } else {
    text_ = "FPS: -";  // one frame in the last second: slower than can be measured over it
  }
}

}  // namespace novalik
