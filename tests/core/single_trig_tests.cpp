// The fast sine and cosine of a single give the library's singles bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/numeric.hpp"
#include "core/single_trig.hpp"

namespace novalik {
namespace {

// Instrumented builds run a sparser sample of the same sets.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int sparser = 8;
#else
constexpr int sparser = 1;
#endif

float from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t to_bits(float f) { return std::bit_cast<std::uint32_t>(f); }

struct Tally {
  long tried = 0;
  long declined = 0;
  long wrong = 0;
};

// Against the library, both signs; the first few wrong angles are named.
void check(float a, Tally& t) {
  for (const float x : {a, -a}) {
    ++t.tried;
    const SinCos got = sin_cos_single(x);
    const float want_sin = sin_single(x);
    const float want_cos = cos_single(x);
    const bool right = std::isnan(want_sin)
                           ? std::isnan(got.sin) && std::isnan(got.cos)
                           : to_bits(got.sin) == to_bits(want_sin) && to_bits(got.cos) == to_bits(want_cos);
    if (!right && ++t.wrong <= 5) {
      ADD_FAILURE() << std::hexfloat << "angle " << x << ": " << got.sin << " " << got.cos << ", library " << want_sin
                    << " " << want_cos;
    }
    // The one-lane form, which builds without SSE2 take, answers alike where it answers.
    SinCos lanes{};
    if (single_trig::fast_sin_cos_lanes(x, lanes) &&
        (to_bits(lanes.sin) != to_bits(want_sin) || to_bits(lanes.cos) != to_bits(want_cos)) && ++t.wrong <= 5) {
      ADD_FAILURE() << std::hexfloat << "angle " << x << ", one lane at a time: " << lanes.sin << " " << lanes.cos;
    }
    SinCos fast{};
    t.declined += !single_trig::fast_sin_cos(x, fast);
  }
}

TEST(SinCosSingle, MatchesTheLibraryDenselyWhereATurningDiscsAnglesLie) {
  Tally t;
  // [1/2, 8) holds a disc's angles in its first frames; an odd stride meets every low-bit pattern.
  for (std::uint32_t bits = to_bits(0.5f); bits < to_bits(8.0f); bits += 13 * sparser) check(from_bits(bits), t);
  // From the smallest single to the fast path's limit, where long runs take the angle.
  for (std::uint32_t bits = 1; bits <= to_bits(0x1p23f); bits += 4099 * sparser) check(from_bits(bits), t);
  EXPECT_EQ(t.wrong, 0);
  // The boundary test lets nearly every angle through; a bound too wide would pass every check above.
  EXPECT_LT(t.declined, t.tried / 10000);
  EXPECT_GT(t.tried, 200000L / sparser);
}

TEST(SinCosSingle, MatchesTheLibraryNearMultiplesOfAQuarterTurn) {
  // There the reduced angle is smallest and the reduction's error weighs most.
  Tally t;
  const auto k_limit = static_cast<long>(single_trig::fast_limit * single_trig::two_over_pi);
  auto near = [&](long k) {
    const auto centre = static_cast<float>(static_cast<double>(k) * (std::numbers::pi / 2));
    float below = centre;
    float above = centre;
    check(centre, t);
    for (int i = 0; i < 4; ++i) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
      check(below, t);
      check(above, t);
    }
  };
  for (long k = 1; k <= 20000; k += sparser) near(k);
  for (long k = 20000; k <= k_limit; k += 97L * sparser) near(k);
  near(k_limit);
  EXPECT_EQ(t.wrong, 0);
  EXPECT_LT(t.declined, t.tried / 1000);
}

TEST(SinCosSingle, MatchesTheLibraryAtTheEdges) {
  Tally t;
  // Zero, the subnormals' ends, every power of two below one with its neighbours.
  for (const std::uint32_t bits : {0U, 1U, 2U, 0x7fffffU, 0x800000U}) check(from_bits(bits), t);
  for (int e = -149; e <= 0; ++e) {
    const float p = std::ldexp(1.0f, e);
    check(p, t);
    check(std::nextafter(p, 0.0f), t);
    check(std::nextafter(p, 1.0f), t);
  }
  // Both sides of the fast path's limit.
  for (std::uint32_t bits = to_bits(0x1p23f) - 300; bits <= to_bits(0x1p23f) + 300; ++bits) check(from_bits(bits), t);
  // Beyond it, the library answers.
  for (const float big : {0x1p24f, 1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
    check(big, t);
  }
  // Angles whose doubles lie so near a rounding boundary that rounding them without the test
  // gives the other single (found by bench/single_trig_exhaustive.cpp over every single).
  for (const std::uint32_t bits : {0x3ef3830fU, 0x3f48dceaU, 0x3f8626a5U, 0x4010a4bfU, 0x4207159bU}) {
    check(from_bits(bits), t);
  }
  EXPECT_EQ(t.wrong, 0);
}

}  // namespace
}  // namespace novalik
