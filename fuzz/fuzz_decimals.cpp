// Fuzzes the trace's decimals: the portable shortest form of every single and double the
// input spells must be the bytes to_chars writes.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/trace.hpp"

namespace {

template <typename T>
std::string to_chars_text(T value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) std::abort();
  return std::string(buffer, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every 8 bytes are a double, and each half of them a single.
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    double d = 0;
    std::memcpy(&d, data + at, sizeof d);
    if (novalik::shortest_double_portable(d) != to_chars_text(d)) std::abort();
    for (std::size_t half = 0; half < 8; half += 4) {
      float f = 0;
      std::memcpy(&f, data + at + half, sizeof f);
      if (novalik::shortest_single_portable(f) != to_chars_text(f)) std::abort();
      // A single widened, as a seed is.
      if (novalik::shortest_double_portable(double{f}) != to_chars_text(double{f})) std::abort();
    }
  }
  return 0;
}
