// Every single of either sign up to the fast path's limit, and every other bit pattern, through
// sin_cos_single against the library's sin and cos, called apart and as sincos, on every core.
// Prints the counts, and the angles in [-64, 64] where the unguarded rounding would have missed.
// Usage: novalik-single-trig-exhaustive [THREADS]
#include <algorithm>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/single_trig.hpp"

namespace {

// Through pointers, so the compiler joins neither call into a sincos.
double (*volatile library_sin)(double) = std::sin;
double (*volatile library_cos)(double) = std::cos;

struct Counts {
  std::uint64_t tried = 0;
  std::uint64_t fast = 0;
  std::uint64_t fallen_back_in_range = 0;
  std::uint64_t mismatches = 0;
  std::uint64_t sincos_mismatches = 0;
  std::uint64_t unguarded_misses = 0;
  std::uint64_t lanes_mismatches = 0;
};

bool same(float x, float y) {
  return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y) || (std::isnan(x) && std::isnan(y));
}

std::mutex report_lock;
std::vector<std::uint32_t> near_misses;

void check(std::uint32_t bits, Counts& n) {
  const auto a = std::bit_cast<float>(bits);
  ++n.tried;
  const auto want_sin = static_cast<float>(library_sin(double{a}));
  const auto want_cos = static_cast<float>(library_cos(double{a}));
  double joint_sin = 0;
  double joint_cos = 0;
  sincos(double{a}, &joint_sin, &joint_cos);
  const novalik::SinCos got = novalik::sin_cos_single(a);
  if (!same(got.sin, want_sin) || !same(got.cos, want_cos)) {
    ++n.mismatches;
    const std::lock_guard hold(report_lock);
    std::printf("MISMATCH %08" PRIx32 " %a: %a %a, library %a %a\n", bits, double{a}, double{got.sin}, double{got.cos},
                double{want_sin}, double{want_cos});
  }
  if (!same(got.sin, static_cast<float>(joint_sin)) || !same(got.cos, static_cast<float>(joint_cos))) {
    ++n.sincos_mismatches;
  }
  // The one-lane-at-a-time form, which builds without SSE2 take, answers alike where it answers.
  novalik::SinCos lanes{};
  if (novalik::single_trig::fast_sin_cos_lanes(a, lanes) &&
      (!same(lanes.sin, want_sin) || !same(lanes.cos, want_cos))) {
    ++n.lanes_mismatches;
  }
  novalik::SinCos fast{};
  if (novalik::single_trig::fast_sin_cos(a, fast)) {
    ++n.fast;
  } else if (std::fabs(double{a}) <= novalik::single_trig::fast_limit) {
    ++n.fallen_back_in_range;
    // Would the doubles, rounded without the boundary test, have given another single?
    const novalik::single_trig::Unrounded u = novalik::single_trig::unrounded(double{a});
    if (!same(static_cast<float>(u.value.v[0]), want_sin) || !same(static_cast<float>(u.value.v[1]), want_cos)) {
      ++n.unguarded_misses;
      if (std::fabs(a) <= 64) {
        const std::lock_guard hold(report_lock);
        near_misses.push_back(bits);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::max(1U, std::thread::hardware_concurrency());
  // All 2^32 patterns in blocks of 2^20, taken in turn by the threads.
  constexpr std::uint64_t block = 1U << 20;
  constexpr std::uint64_t blocks = (std::uint64_t{1} << 32) / block;
  std::atomic<std::uint64_t> next{0};
  std::vector<Counts> counts(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::uint64_t b; (b = next.fetch_add(1)) < blocks;) {
        for (std::uint64_t i = b * block; i < (b + 1) * block; ++i) check(static_cast<std::uint32_t>(i), counts[t]);
      }
    });
  }
  for (std::thread& worker : pool) worker.join();
  Counts total;
  for (const Counts& n : counts) {
    total.tried += n.tried;
    total.fast += n.fast;
    total.fallen_back_in_range += n.fallen_back_in_range;
    total.mismatches += n.mismatches;
    total.sincos_mismatches += n.sincos_mismatches;
    total.unguarded_misses += n.unguarded_misses;
    total.lanes_mismatches += n.lanes_mismatches;
  }
  std::sort(near_misses.begin(), near_misses.end());
  for (std::uint32_t bits : near_misses)
    std::printf("unguarded miss %08" PRIx32 " %.9g\n", bits, double{std::bit_cast<float>(bits)});
  std::printf("threads %u\npatterns tried %" PRIu64 "\nfast path %" PRIu64 "\nfell back within |a| <= 2^23 %" PRIu64
              "\nunguarded roundings that would have missed %" PRIu64 "\nmismatches against sin and cos %" PRIu64
              "\nmismatches against sincos %" PRIu64 "\nmismatches of the one-lane form %" PRIu64 "\n",
              threads, total.tried, total.fast, total.fallen_back_in_range, total.unguarded_misses, total.mismatches,
              total.sincos_mismatches, total.lanes_mismatches);
  return total.mismatches == 0 && total.sincos_mismatches == 0 && total.lanes_mismatches == 0 ? 0 : 1;
}
