// Present timings for `--stats`: intervals and costs while a display runs, and their report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace novalik {

// The middle value (the upper one of an even count); 0 when empty.
double median_of(std::vector<float> values);
// The value below which 99 % of the others lie, by rank; 0 when empty.
double percentile_99(std::vector<float> values);

class PresentStats {
 public:
  // Without `keep` only frames and steps are counted, and the report is empty.
  explicit PresentStats(bool keep);

  // One paced step of a running display.
  void step() { ++paced_steps_; }
  // A present from `start_s` to `end_s`; `display_running` while a paced display runs.
  void presented(double start_s, double end_s, bool display_running);
  // A wait or a new display: the next interval starts at its first present.
  void display_ended() { previous_s_ = -1; }
  // Frames presented, and the present interval and cost while a display ran.
  std::string report() const;

 private:
  bool keep_;
  std::uint64_t frames_ = 0;
  std::uint64_t paced_steps_ = 0;
  double previous_s_ = -1;  // the last present of the running display; -1 between displays
  std::vector<float> intervals_ms_;
  std::vector<float> costs_ms_;
};

}  // namespace novalik
