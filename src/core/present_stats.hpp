// Present timings for `--stats`: intervals and costs while a display runs, and their report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace novalik {

// Values counted as they print with `decimals` decimals, so the median and 99th percentile
// it gives print as those of the values themselves would, in room that grows with the
// spread of the values and not with their number.
class PrintedHistogram {
 public:
  explicit PrintedHistogram(int decimals);

  void add(float value);
  std::uint64_t count() const { return count_; }
  // The middle value (the upper one of an even count); 0 when empty.
  double median() const { return at_rank(count_ / 2); }
  // The value below which 99 % of the others lie, by rank; 0 when empty.
  double percentile_99() const { return at_rank(count_ == 0 ? 0 : (count_ - 1) * 99 / 100); }
  // Distinct printed values kept.
  std::size_t bins() const { return counts_.size(); }

 private:
  double at_rank(std::uint64_t rank) const;

  double scale_;
  std::map<std::int64_t, std::uint64_t> counts_;  // value times scale_, rounded, and its count
  std::uint64_t count_ = 0;
};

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
  // Distinct intervals and costs kept for the report.
  std::size_t bins() const { return intervals_ms_.bins() + costs_ms_.bins(); }

 private:
  bool keep_;
  std::uint64_t frames_ = 0;
  std::uint64_t paced_steps_ = 0;
  double previous_s_ = -1;  // the last present of the running display; -1 between displays
  double shown_ms_ = 0;     // the sum of the intervals
  PrintedHistogram intervals_ms_{2};
  PrintedHistogram costs_ms_{3};
};

}  // namespace novalik
