// UTF-8 one character at a time: outside text and the catalogues' texts read, the screen's text written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace novalik {

struct Utf8Char {
  char32_t code_point = 0;
  std::size_t length = 0;  // 1 to 4 bytes; 0 when no well-formed character starts there
};

// The character at byte `i` of `text`. A stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF or a character cut short has length 0.
Utf8Char decode_utf8(std::string_view text, std::size_t i);

// `code_point` (at most U+10FFFF, no surrogate) written in UTF-8 at the end of `out`.
void append_utf8(std::string& out, char32_t code_point);

}  // namespace novalik
