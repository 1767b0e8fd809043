// Present timings for `--stats`: intervals and costs while a display runs, and their report.
#include "core/present_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace novalik {

PrintedHistogram::PrintedHistogram(int decimals) : scale_(std::pow(10.0, decimals)) {}

void PrintedHistogram::add(float value) {
  // A float times a power of ten up to 10^6 is exact in a double, and rint rounds half to even
  // as printf does with the exact value: each value lands in the bin it prints as.
  // Beyond 10^15 (years of milliseconds) the bins merge, and the conversion stays defined.
  const double scaled = std::clamp(std::rint(static_cast<double>(value) * scale_), -1e15, 1e15);
  ++counts_[static_cast<std::int64_t>(scaled)];
  ++count_;
}

double PrintedHistogram::at_rank(std::uint64_t rank) const {
  // Rounding keeps the order, so the value at a rank of the rounded values is the rounded value at that rank.
  std::uint64_t below = 0;
  for (const auto& [bin, count] : counts_) {
    below += count;
    if (rank < below) return static_cast<double>(bin) / scale_;
  }
  return 0;
}

PresentStats::PresentStats(bool keep) : keep_(keep) {}

void PresentStats::presented(double start_s, double end_s, bool display_running) {
  ++frames_;
  if (!keep_ || !display_running) return;
  if (previous_s_ >= 0) {
    const auto interval_ms = static_cast<float>((start_s - previous_s_) * 1000);
    intervals_ms_.add(interval_ms);
    shown_ms_ += interval_ms;
  }
  costs_ms_.add(static_cast<float>((end_s - start_s) * 1000));
  previous_s_ = start_s;
}

std::string PresentStats::report() const {
  if (!keep_) return {};
  char line[320];
  std::snprintf(line, sizeof line,
                "novalik: %llu frames presented; while a display ran: interval median %.2f ms, 99th percentile "
                "%.2f ms (%llu intervals), %.0f steps a second; present median %.3f ms, 99th percentile %.3f ms",
                static_cast<unsigned long long>(frames_), intervals_ms_.median(), intervals_ms_.percentile_99(),
                static_cast<unsigned long long>(intervals_ms_.count()),
                shown_ms_ > 0 ? static_cast<double>(paced_steps_) * 1000 / shown_ms_ : 0.0, costs_ms_.median(),
                costs_ms_.percentile_99());
  return line;
}

}  // namespace novalik
