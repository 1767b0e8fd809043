// The frame rate that --fps shows, from the times of the presents alone.
#pragma once

#include <deque>
#include <string>

namespace novalik {

class FpsCounter {
 public:
  // Counts a present at `now_s`.
  void presented(double now_s);
  // The text shown: the rate of the presents of the last second; "-" while there are fewer than two.
  const std::string& text() const { return text_; }

 private:
  std::deque<double> times_s_;
  double text_at_s_ = -1;
  std::string text_ = "FPS: -";
};

}  // namespace novalik
