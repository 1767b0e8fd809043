// Outside text made fit for a one-line message.
#include "core/printable.hpp"

#include <algorithm>

namespace novalik {

namespace {

void append_escaped(std::string& out, char c) {
  constexpr char hex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  out += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
}

// The length of the well-formed UTF-8 character at `i` (1 to 4), or 0 for a byte that starts
// none: a stray continuation, an overlong form, a surrogate, above U+10FFFF, or cut short.
std::size_t utf8_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) -> unsigned {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  const unsigned lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// The code point of the well-formed character of `length` (2 to 4) bytes at `i`.
char32_t code_point(std::string_view text, std::size_t i, std::size_t length) {
  const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
  char32_t point = byte(0) & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (byte(k) & 0x3F);
  return point;
}

// Characters that reorder the text around them (the bidirectional marks, embeddings, overrides
// and isolates) or end a line without a control byte (the line and paragraph separators).
bool moves_text(char32_t point) {
  return point == 0x061C || point == 0x200E || point == 0x200F || point == 0x2028 || point == 0x2029 ||
         (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit, std::size_t* used) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = utf8_length(text, i);
    const std::size_t step = std::max<std::size_t>(length, 1);
    // Never end inside a character: one that would pass the limit is left out whole.
    if (i + step > limit) break;
    const auto lead = static_cast<unsigned char>(text[i]);
    // A control character (C0, DEL or C1) would break the one error line or move the terminal's
    // cursor, a byte outside UTF-8 would make the line unreadable, and a reordering mark or a
    // separator would turn or split what the user reads: all are written \xHH.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0 || c1 || lead < 0x20 || lead == 0x7F || (length > 1 && moves_text(code_point(text, i, length)))) {
      for (std::size_t k = i; k < i + step; ++k) append_escaped(out, text[k]);
    } else {
      out.append(text.substr(i, length));
    }
    i += step;
  }
  if (used != nullptr) *used = i;
  return out;
}

}  // namespace novalik
