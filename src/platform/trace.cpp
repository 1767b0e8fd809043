// Trace formatting for service calls.
#include "platform/trace.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace novalik {

std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code >= 32 && code <= 126) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", code);
      out += hex;
    }
  }
  out += '"';
  return out;
}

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

// A C++ library without floating-point to_chars (the browser build's): the fewest digits
// that read back as the same value. Traces are not written there; this keeps it honest.
namespace {

template <typename T>
std::string fewest_digits(T value, int max_digits) {
  char buffer[40];
  for (int digits = 1; digits < max_digits; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(buffer, nullptr)) == value) return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.*g", max_digits, static_cast<double>(value));
  return buffer;
}

}  // namespace

std::string shortest_single(float value) { return fewest_digits(value, 9); }
std::string shortest_double(double value) { return fewest_digits(value, 17); }

#endif

}  // namespace novalik
