// How the entry points read the values of their options and settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace novalik {

// A plain decimal number filling all of `text`: an optional '-', digits with an optional
// fraction, an optional exponent ("-7.25", ".5", "1e-3"). No spaces, '+', hex, "inf" or
// "nan". Read as the nearest double (an underflow reads 0); nothing when it overflows.
std::optional<double> parse_decimal(std::string_view text);
// The same text read as the nearest single.
std::optional<float> parse_decimal_single(std::string_view text);
// A whole number of plain digits, at least 0, that fits a long long.
std::optional<long long> parse_digits(std::string_view text);

// `text` for an error line, cut to about 60 characters with "..." after them, so a huge
// bad value does not flood the terminal, and control characters (C0, DEL, C1) and bytes that
// are not UTF-8 written \xHH, so the line stays one line of valid UTF-8; `in_quotes` puts it
// in double quotes.
std::string clipped(std::string_view text);
std::string in_quotes(std::string_view text);

}  // namespace novalik
