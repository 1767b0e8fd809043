// Sine and cosine of one single-precision angle, exactly the singles that sin_single and
// cos_single give, at a fraction of the library call's cost.
//
// The angle is reduced and both functions approximated in double; the one rounding to single is
// taken only where the double lies farther from every rounding boundary of single than the
// combined error of this code and the library (at most one unit in the last place of double).
// Then the library's double rounds to the same single, whatever library the build uses. Where it
// does not (about one angle in a million), beyond the range the reduction is exact for, and for
// infinities and NaN, the library answers.
//
// Error budget, in units of u = 2^-53 of the result (|r| <= 0.7854 after reduction):
//   the polynomials, measured in 100,000 points at high precision: sin 2^-45.58, cos 2^-49.73;
//   the reduction: x - k*half_pi_1 is exact (x is a multiple of 2^-24 once k is not 0, the
//     constant of 2^-29, and the difference below 1), each later step rounds once: 2u|r| and,
//     with the constant's own truncation, |k| * 2^-111 absolute;
//   the evaluation in double: at most 8u; the library: 2u; the boundary test's own sums: 1u.
// That is below 2^-45.4 of the result plus |k| * 2^-111; the test allows 2^-44 and |k| * 2^-110.
// Contracted into fused multiply-adds, a step rounds once instead of twice: the bound still holds.
#pragma once

#include <cmath>

#include "core/numeric.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace novalik {

struct SinCos {
  float sin;
  float cos;
};

namespace single_trig {

// Angles up to 2^23 in size: |k| below 2^23, so k times a 30-bit constant is exact.
inline constexpr double fast_limit = 0x1p23;
inline constexpr double two_over_pi = 0x1.45f306dc9c883p-1;
// Half pi in three parts: 30 bits, 30 more, then the rest rounded.
inline constexpr double half_pi_1 = 0x1.921fb54p+0;
inline constexpr double half_pi_2 = 0x1.10b46118p-30;
inline constexpr double half_pi_3 = 0x1.313198a2e0370p-61;
// In two lanes, the sine of the angle and its cosine: in z = r^2, on |r| <= 0.7854 (a
// reduction's k may miss the nearest multiple by a hair), each lane either
//   sin r = r (1 + s1 z + ... + s5 z^5)   or   cos r = 1 - z/2 + c1 z^2 + ... + c5 z^6,
// as the quarter turns of k have it. Both lanes take the same steps: no branch on the quarter,
// which is as good as random from one star to the next. In pairs of terms and powers z^2, z^4
// rather than term by term: a chain half as long.
inline constexpr double s1 = -0x1.555555555516bp-3;
inline constexpr double s2 = 0x1.1111110fd3d2bp-7;
inline constexpr double s3 = -0x1.a019fd9b323e7p-13;
inline constexpr double s4 = 0x1.71d9a9f152612p-19;
inline constexpr double s5 = -0x1.aa28563e0067dp-26;
inline constexpr double c1 = 0x1.5555555555437p-5;
inline constexpr double c2 = -0x1.6c16c16b614eep-10;
inline constexpr double c3 = 0x1.a019ff53a485cp-16;
inline constexpr double c4 = -0x1.27e25f4a1c6f4p-22;
inline constexpr double c5 = 0x1.1c81c295f2a13p-29;
struct alignas(16) Lanes {
  double v[2];
};
// [k odd][term, highest first]
inline constexpr Lanes coefficients[2][7] = {
    {{0, c5}, {s5, c4}, {s4, c3}, {s3, c2}, {s2, c1}, {s1, -0.5}, {1, 1}},
    {{c5, 0}, {c4, s5}, {c3, s4}, {c2, s3}, {c1, s2}, {-0.5, s1}, {1, 1}},
};
// Each lane's polynomial times (r a + b): r for a sine, 1 for a cosine, with the quarter's sign.
// The zeros are negative so that r + b keeps the sign of a zero r.
struct Quarter {
  Lanes a;
  Lanes b;
};
inline constexpr Quarter quarters[4] = {
    {{1, 0}, {-0.0, 1}}, {{0, -1}, {1, -0.0}}, {{-1, 0}, {-0.0, -1}}, {{0, 1}, {-1, -0.0}}};
inline constexpr double relative_bound = 0x1p-44;
inline constexpr double bound_per_k = 0x1p-110;

// The reduction: x = k half pi + r, for |x| <= fast_limit.
struct Reduced {
  int k;
  double kd;
  double r;
};
inline Reduced reduce(double x) {
  const int k = round_even(x * two_over_pi);
  const double kd = k;
  return {k, kd, ((x - kd * half_pi_1) - kd * half_pi_2) - kd * half_pi_3};
}

// The sine and cosine before their rounding, and the bound on their error, one lane at a time.
struct Unrounded {
  Lanes value;
  Lanes bound;
};
inline Unrounded unrounded(double x) {
  const Reduced red = reduce(x);
  const double z = red.r * red.r;
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const Lanes* c = coefficients[red.k & 1];
  const Quarter& q = quarters[red.k & 3];
  const double absolute = std::fabs(red.kd * bound_per_k);
  Unrounded u{};
  for (int l = 0; l < 2; ++l) {
    const double q0 = c[6].v[l] + c[5].v[l] * z;
    const double q1 = c[4].v[l] + c[3].v[l] * z;
    const double q2 = (c[2].v[l] + c[1].v[l] * z) + c[0].v[l] * z2;
    const double p = (q0 + q1 * z2) + q2 * z4;
    u.value.v[l] = p * (red.r * q.a.v[l] + q.b.v[l]);
    u.bound.v[l] = std::fabs(u.value.v[l]) * relative_bound + absolute;
  }
  return u;
}

// Both results, or false where only the library can say, one lane at a time: the form every
// build has.
inline bool fast_sin_cos_lanes(float a, SinCos& out) {
  const double x = a;
  if (!(std::fabs(x) <= fast_limit)) return false;  // also NaN
  const Unrounded u = unrounded(x);
  float low[2];
  float high[2];
  for (int l = 0; l < 2; ++l) {
    low[l] = static_cast<float>(u.value.v[l] - u.bound.v[l]);
    high[l] = static_cast<float>(u.value.v[l] + u.bound.v[l]);
  }
  // Every value within the bound rounds to the same single: the library's too.
  if (!(low[0] == high[0] && low[1] == high[1])) return false;
  out = {low[0], low[1]};
  return true;
}

// The same steps on both lanes at once, where the processor has them.
#if defined(__SSE2__)
inline bool fast_sin_cos(float a, SinCos& out) {
  const double x = a;
  if (!(std::fabs(x) <= fast_limit)) return false;  // also NaN
  const Reduced red = reduce(x);
  const __m128d r = _mm_set1_pd(red.r);
  const __m128d z = _mm_mul_pd(r, r);
  const Lanes* c = coefficients[red.k & 1];
  const Quarter& q = quarters[red.k & 3];
  const __m128d z2 = _mm_mul_pd(z, z);
  const __m128d z4 = _mm_mul_pd(z2, z2);
  const __m128d q0 = _mm_add_pd(_mm_load_pd(c[6].v), _mm_mul_pd(_mm_load_pd(c[5].v), z));
  const __m128d q1 = _mm_add_pd(_mm_load_pd(c[4].v), _mm_mul_pd(_mm_load_pd(c[3].v), z));
  const __m128d q2 = _mm_add_pd(_mm_add_pd(_mm_load_pd(c[2].v), _mm_mul_pd(_mm_load_pd(c[1].v), z)),
                                _mm_mul_pd(_mm_load_pd(c[0].v), z2));
  const __m128d p = _mm_add_pd(_mm_add_pd(q0, _mm_mul_pd(q1, z2)), _mm_mul_pd(q2, z4));
  const __m128d v = _mm_mul_pd(p, _mm_add_pd(_mm_mul_pd(r, _mm_load_pd(q.a.v)), _mm_load_pd(q.b.v)));
  const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
  const __m128d bound =
      _mm_add_pd(_mm_mul_pd(magnitude, _mm_set1_pd(relative_bound)), _mm_set1_pd(std::fabs(red.kd * bound_per_k)));
  // Two singles in the low half, zeros (equal) above.
  const __m128 low = _mm_cvtpd_ps(_mm_sub_pd(v, bound));
  const __m128 high = _mm_cvtpd_ps(_mm_add_pd(v, bound));
  if (_mm_movemask_ps(_mm_cmpeq_ps(low, high)) != 0xf) return false;
  out = {_mm_cvtss_f32(low), _mm_cvtss_f32(_mm_shuffle_ps(low, low, 1))};
  return true;
}
#else
inline bool fast_sin_cos(float a, SinCos& out) { return fast_sin_cos_lanes(a, out); }
#endif

}  // namespace single_trig

inline SinCos sin_cos_single(float a) {
  SinCos out;
  if (single_trig::fast_sin_cos(a, out)) [[likely]]
    return out;
  return {sin_single(a), cos_single(a)};
}

}  // namespace novalik
