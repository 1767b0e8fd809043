// Number rules shared by every routine: banker's rounding, single-precision maths, clock differences.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace novalik {

// Nearest integer, halves to the even neighbour, of the unrounded value. On x86-64 the
// conversion instruction rounds so itself (the mode is never changed), saving a call a star.
#if defined(__SSE2__)
inline int round_even(double v) { return _mm_cvtsd_si32(_mm_set_sd(v)); }
#else
inline int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }
#endif

// The nearest single to a decimal constant such as 1.1 or 0.05.
constexpr float single(double v) { return static_cast<float>(v); }

// Single-precision functions: computed in double and rounded once, so every machine agrees.
inline float sin_single(float a) { return static_cast<float>(std::sin(double{a})); }
inline float cos_single(float a) { return static_cast<float>(std::cos(double{a})); }
inline float sqrt_single(float a) { return static_cast<float>(std::sqrt(double{a})); }
inline float atan_single(float a) { return static_cast<float>(std::atan(double{a})); }

constexpr double seconds_per_day = 86400.0;

// Seconds from `then` to `now` on the midnight clock, in [0, 86400): a reading after midnight
// still counts forward, and readings a whole day apart are 0 apart.
inline double elapsed_seconds(float now, float then) {
  double d = std::fmod(double{now} - double{then}, seconds_per_day);
  if (d < 0) d += seconds_per_day;
  return d < seconds_per_day ? d : 0.0;
}

}  // namespace novalik
