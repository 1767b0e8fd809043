// How the entry points read the values of their options and settings.
#include "options/option_values.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace novalik {

std::optional<double> parse_decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parse_speed(const std::string& text) {
  const auto v = parse_decimal(text);
  if (!v || *v <= 0 || *v > max_speed) return std::nullopt;
  return v;
}

}  // namespace novalik
