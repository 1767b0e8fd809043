// How the entry points read the values of their options and settings.
#include "options/option_values.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "core/printable.hpp"

namespace novalik {

namespace {

constexpr std::size_t quote_limit = 60;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the plain decimal form; `below_one` tells whether the value is under 1 in size,
// which decides whether an out-of-range reading is an underflow or an overflow.
bool plain_decimal(std::string_view text, bool& below_one) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // The value is 0.d1d2... times ten to the power `magnitude`, d1 its first non-zero digit.
  long long magnitude = 0;
  bool seen_nonzero = false;
  std::size_t digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i, ++digits) {
    seen_nonzero = seen_nonzero || text[i] != '0';
    if (seen_nonzero) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && is_digit(text[i]); ++i, ++digits) {
      if (!seen_nonzero && text[i] == '0') --magnitude;
      seen_nonzero = seen_nonzero || text[i] != '0';
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::size_t exp_digits = 0;
    long long exponent = 0;
    for (; i < text.size() && is_digit(text[i]); ++i, ++exp_digits) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exp_digits == 0) return false;
    magnitude += negative ? -exponent : exponent;
  }
  below_one = magnitude <= 0;
  return i == text.size();
}

// The C library reads the checked text, as the browser build's C++ library has no
// floating-point from_chars; both libraries round to nearest, also into the subnormals.
double read_c(const char* text, char** end) { return std::strtod(text, end); }
float read_c_single(const char* text, char** end) { return std::strtof(text, end); }

template <typename T, T (*read)(const char*, char**)>
std::optional<T> read_plain(std::string_view text) {
  bool below_one = false;
  if (!plain_decimal(text, below_one)) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const T value = read(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // Out of range below one is an underflow: the nearest value, 0 or a subnormal, stands.
  if (errno == ERANGE && !below_one) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) { return read_plain<double, read_c>(text); }

std::optional<float> parse_decimal_single(std::string_view text) { return read_plain<float, read_c_single>(text); }

std::optional<long long> parse_digits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string clipped(std::string_view text) {
  std::size_t used = 0;
  std::string out = printable(text, quote_limit, &used);
  if (used < text.size()) out += "...";
  return out;
}

std::string in_quotes(std::string_view text) { return "\"" + clipped(text) + "\""; }

}  // namespace novalik
