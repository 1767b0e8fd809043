// Number rules shared by every routine: banker's rounding, single-precision maths, clock differences.
#pragma once

#include <cmath>
#include <cstdint>

namespace novalik {

// Nearest integer, halves to the even neighbour, of the unrounded value.
inline int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

// The nearest single to a decimal constant such as 1.1 or 0.05.
constexpr float single(double v) { return static_cast<float>(v); }

// Single-precision functions: computed in double and rounded once, so every machine agrees.
inline float sin_single(float a) { return static_cast<float>(std::sin(double{a})); }
inline float cos_single(float a) { return static_cast<float>(std::cos(double{a})); }
inline float sqrt_single(float a) { return static_cast<float>(std::sqrt(double{a})); }
inline float atan_single(float a) { return static_cast<float>(std::atan(double{a})); }

constexpr double seconds_per_day = 86400.0;

// Seconds from `then` to `now` on the midnight clock; a reading after midnight still counts forward.
inline double elapsed_seconds(float now, float then) {
  double d = double{now} - double{then};
  return d < 0 ? d + seconds_per_day : d;
}

}  // namespace novalik
