// Trace formatting for service calls.
#include "core/trace.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/text.hpp"

namespace novalik {

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  const auto escaped = [&](unsigned code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\u%04x", code);
    out += hex;
  };
  // A text is read as the screen reads it: UTF-8 characters by their code points, any other
  // byte as its Latin-1 letter (a key's text is one byte or NUL and one).
  for_each_char(text, [&](char32_t code) {
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 32 && code <= 126) {
      out += static_cast<char>(code);
    } else if (code >= 0x10000) {
      // Past the 16 bits of \u: a surrogate pair, as JSON writes it.
      escaped(0xD800 + ((code - 0x10000) >> 10));
      escaped(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      escaped(code);
    }
  });
  out += '"';
  return out;
}

namespace {

// Whether DIGITS x 10^EXPONENT reads back as `value`.
template <typename T>
bool reads_back(std::uint64_t digits, int exponent, T value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits), exponent);
  return static_cast<T>(std::strtod(text, nullptr)) == std::abs(value);
}

// `value` (finite) with the fewest significant digits that read back as `T`, the nearest
// such when there are several, as to_chars chooses them.
template <typename T>
std::string printf_shortest(T value, int max_digits) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::uint64_t digits = 0;
  int exponent = 0;  // of the first digit
  int count = 0;
  for (count = 1; count <= max_digits; ++count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(std::abs(value)));
    const char* e = std::strchr(text, 'e');
    std::uint64_t nearest = 0;
    for (const char* c = text; c < e; ++c) {
      if (*c != '.') nearest = nearest * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    exponent = std::atoi(e + 1);
    const int scale = exponent - count + 1;
    // Where the gaps between values change size, the neighbour of the nearest may read back
    // when the nearest itself does not.
    if (reads_back(nearest, scale, value)) {
      digits = nearest;
      break;
    }
    if (reads_back(nearest + 1, scale, value)) {
      digits = nearest + 1;
      break;
    }
    if (nearest > 1 && reads_back(nearest - 1, scale, value)) {
      digits = nearest - 1;
      break;
    }
  }
  std::string text = std::to_string(digits);
  if (static_cast<int>(text.size()) > count) ++exponent;  // 99..9 + 1 carried into a new digit
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  const int significant = static_cast<int>(text.size());

  std::string scientific = text.substr(0, 1);
  if (significant > 1) scientific += "." + text.substr(1);
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exponent_text;

  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + text;
  } else if (significant <= exponent + 1) {
    // A whole number as long as its exact digits: those are written, not padding zeros.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::abs(value)));
    fixed = whole;
  } else {
    fixed = text.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            text.substr(static_cast<std::size_t>(exponent) + 1);
  }
  const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
  return value < 0 ? "-" + shorter : shorter;
}

}  // namespace

std::string shortest_single_printf(float value) { return printf_shortest(value, 9); }
std::string shortest_double_printf(double value) { return printf_shortest(value, 17); }

#if defined(__cpp_lib_to_chars)

std::string shortest_single(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc{} ? end : buffer);
}

std::string shortest_double(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc{} ? end : buffer);
}

#else

std::string shortest_single(float value) { return shortest_single_printf(value); }
std::string shortest_double(double value) { return shortest_double_printf(value); }

#endif

}  // namespace novalik
