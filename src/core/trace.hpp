// How service calls are written in a trace: quoted texts and shortest single decimals.
#pragma once

#include <string>
#include <string_view>

namespace novalik {

// In double quotes; `"` and `\` escaped, 32..126 as they are, every other character \uXXXX by its
// code point (UTF-8 read as characters, any other byte as its Latin-1 letter).
std::string quote_text(std::string_view text);
// The shortest decimal that reads back as the same single (26.0 is "26").
std::string shortest_single(float value);
// The same for a double.
std::string shortest_double(double value);

// The same texts built from printf and strtod, for a C++ library without floating-point
// to_chars (the browser build's): the fewest significant digits that read back, written fixed
// or scientific, whichever is shorter (fixed on a tie), as to_chars writes them.
std::string shortest_single_printf(float value);
std::string shortest_double_printf(double value);

}  // namespace novalik
