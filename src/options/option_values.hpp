// How the entry points read the values of their options and settings.
#pragma once

#include <optional>
#include <string>

namespace novalik {

// A finite decimal number filling all of `text`, or nothing.
std::optional<double> parse_decimal(const std::string& text);

// The animation speed factor: above 0, up to `max_speed`.
inline constexpr double max_speed = 100;
std::optional<double> parse_speed(const std::string& text);

}  // namespace novalik
