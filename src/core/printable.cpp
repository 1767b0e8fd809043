// Outside text made fit for a one-line message.
#include "core/printable.hpp"

#include <algorithm>

#include "core/utf8.hpp"

namespace novalik {

namespace {

void append_escaped(std::string& out, char c) {
  constexpr char hex[] = "0123456789abcdef";
  const auto byte = static_cast<unsigned char>(c);
  out += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit, std::size_t* used) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = decode_utf8(text, i).length;
    const std::size_t step = std::max<std::size_t>(length, 1);
    // Never end inside a character: one that would pass the limit is left out whole.
    if (i + step > limit) break;
    const auto lead = static_cast<unsigned char>(text[i]);
    // A control character (C0, DEL or C1) would break the one error line or move the terminal's
    // cursor, and a byte outside UTF-8 would make the line unreadable: all are written \xHH.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0 || c1 || lead < 0x20 || lead == 0x7F) {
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
