// A second reading of plain decimal numbers for the fuzz targets: the form checked one
// character class at a time, the value read by the C library.
#pragma once

#include <cstdlib>
#include <string>

namespace fuzz {

// -?(digits[.digits?] | .digits)([eE][+-]?digits)? and nothing else.
inline bool plain_form(const std::string& text) {
  enum State { start, sign, whole, point, fraction, exp_mark, exp_sign, exponent };
  State state = start;
  bool any_digit = false;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    switch (state) {
      case start:
        if (c == '-') {
          state = sign;
          continue;
        }
        [[fallthrough]];
      case sign:
      case whole:
        if (digit) {
          state = whole;
          any_digit = true;
          continue;
        }
        if (c == '.') {
          state = point;
          continue;
        }
        if ((c == 'e' || c == 'E') && state == whole) {
          state = exp_mark;
          continue;
        }
        return false;
      case point:
      case fraction:
        if (digit) {
          state = fraction;
          any_digit = true;
          continue;
        }
        if ((c == 'e' || c == 'E') && any_digit) {
          state = exp_mark;
          continue;
        }
        return false;
      case exp_mark:
        if (c == '+' || c == '-') {
          state = exp_sign;
          continue;
        }
        [[fallthrough]];
      case exp_sign:
      case exponent:
        if (digit) {
          state = exponent;
          continue;
        }
        return false;
    }
  }
  return any_digit && (state == whole || state == point || state == fraction || state == exponent);
}

}  // namespace fuzz
