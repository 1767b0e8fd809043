// Rules several displays share: random integers for the tables, and the star-count keys.
#pragma once

#include <cstdint>

#include "core/console.hpp"
#include "core/numeric.hpp"

namespace novalik {

// The nearest 16-bit integer, halves to the even neighbour.
inline std::int16_t round16(double v) { return static_cast<std::int16_t>(round_even(v)); }

// The nearest integer to u × scale + offset, with u drawn now.
inline std::int16_t random_integer(Console& con, double scale, double offset) {
  return round16(double{con.random_unit()} * scale + offset);
}

// The right arrow of the sliding displays: one star at a time below 6, else × 1.1; at most `most`.
inline std::int16_t more_stars(std::int16_t last_star, std::int16_t most) {
  const std::int16_t more = last_star < 6 ? static_cast<std::int16_t>(last_star + 1)
                                          : round16(static_cast<double>(last_star) * double{single(1.1)});
  return more > most ? most : more;
}

// The left arrow: one star at a time below 6, else / 1.1; at least 1.
inline std::int16_t fewer_stars(std::int16_t last_star) {
  const std::int16_t fewer = last_star < 6 ? static_cast<std::int16_t>(last_star - 1)
                                           : round16(static_cast<double>(last_star) / double{single(1.1)});
  return fewer < 1 ? std::int16_t{1} : fewer;
}

}  // namespace novalik
