// Present timings for `--stats`: intervals and costs while a display runs, and their report.
#include "core/present_stats.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace novalik {

double median_of(std::vector<float> values) {
  if (values.empty()) return 0;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

double percentile_99(std::vector<float> values) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) * 99 / 100);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

PresentStats::PresentStats(bool keep) : keep_(keep) {
  if (keep_) {
    // Some minutes of presents without a reallocation in the middle of a measurement.
    intervals_ms_.reserve(1 << 16);
    costs_ms_.reserve(1 << 16);
  }
}

void PresentStats::presented(double start_s, double end_s, bool display_running) {
  ++frames_;
  if (!keep_ || !display_running) return;
  if (previous_s_ >= 0) intervals_ms_.push_back(static_cast<float>((start_s - previous_s_) * 1000));
  costs_ms_.push_back(static_cast<float>((end_s - start_s) * 1000));
  previous_s_ = start_s;
}

std::string PresentStats::report() const {
  if (!keep_) return {};
  double shown_ms = 0;
  for (float ms : intervals_ms_) shown_ms += ms;
  char line[320];
  std::snprintf(line, sizeof line,
                "novalik: %llu frames presented; while a display ran: interval median %.2f ms, 99th percentile "
                "%.2f ms (%zu intervals), %.0f steps a second; present median %.3f ms, 99th percentile %.3f ms",
                static_cast<unsigned long long>(frames_), median_of(intervals_ms_), percentile_99(intervals_ms_),
                intervals_ms_.size(), shown_ms > 0 ? static_cast<double>(paced_steps_) * 1000 / shown_ms : 0.0,
                median_of(costs_ms_), percentile_99(costs_ms_));
  return line;
}

}  // namespace novalik
