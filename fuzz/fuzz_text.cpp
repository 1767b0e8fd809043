// Fuzzes typed text against a second decoder that checks each sequence by the table of
// well-formed UTF-8 byte ranges instead of decoding first and checking after.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/key_map.hpp"

namespace {

struct Range {
  unsigned char low, high;
};

// The well-formed sequences: for each lead byte range, the ranges its followers must lie in.
struct Form {
  Range lead;
  std::vector<Range> followers;
};

const std::vector<Form> forms = {
    {{0x00, 0x7F}, {}},
    {{0xC2, 0xDF}, {{0x80, 0xBF}}},
    {{0xE0, 0xE0}, {{0xA0, 0xBF}, {0x80, 0xBF}}},
    {{0xE1, 0xEC}, {{0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xED, 0xED}, {{0x80, 0x9F}, {0x80, 0xBF}}},
    {{0xEE, 0xEF}, {{0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF0, 0xF0}, {{0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF1, 0xF3}, {{0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF4, 0xF4}, {{0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}},
};

bool in(unsigned char c, Range r) { return c >= r.low && c <= r.high; }

std::vector<std::string> reference(std::string_view text) {
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    for (const Form& form : forms) {
      if (!in(lead, form.lead)) continue;
      if (i + form.followers.size() >= text.size()) break;  // cut off
      bool ok = true;
      for (std::size_t k = 0; k < form.followers.size(); ++k) {
        ok = ok && in(static_cast<unsigned char>(text[i + 1 + k]), form.followers[k]);
      }
      if (ok) length = form.followers.size() + 1;
      break;
    }
    if (length == 0) {
      ++i;
      continue;
    }
    // Decoded the plain way: the lead's payload bits, then six bits a follower.
    const unsigned lead_bits[] = {0x7F, 0x1F, 0x0F, 0x07};
    unsigned cp = lead & lead_bits[length - 1];
    for (std::size_t k = 1; k < length; ++k) cp = cp * 64 + (static_cast<unsigned char>(text[i + k]) - 0x80u);
    // Only printable Latin-1 becomes a key: the glyph table has nothing else.
    if (cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0) && cp <= 0xFF) keys.emplace_back(1, static_cast<char>(cp));
    i += length;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (novalik::map_text_input(text) != reference(text)) std::abort();
  return 0;
}
