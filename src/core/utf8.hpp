// Reading UTF-8 one character at a time, for outside text.
#pragma once

#include <cstddef>
#include <string_view>

namespace novalik {

struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;  // 1 to 4 bytes; 0 when no well-formed character starts there
};

// The character at byte `i` of `text`. A stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF or a character cut short has length 0.
Utf8Char decode_utf8(std::string_view text, std::size_t i);

}  // namespace novalik
