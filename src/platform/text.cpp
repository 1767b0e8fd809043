// The text grid: glyph cells over the framebuffer and the three-cell number field.
#include "platform/text.hpp"

#include <cmath>
#include <cstdio>

namespace novalik {

void draw_cell(Framebuffer& fb, int row, int column, unsigned char ch, int colour) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return;
  const std::uint8_t c = draw_colour(colour);
  const int x0 = (column - 1) * cell_width;
  const int y0 = (row - 1) * cell_height;
  const std::uint8_t* glyph = font_glyphs[ch];
  for (int dy = 0; dy < cell_height; ++dy) {
    const unsigned bits = glyph[dy];
    for (int dx = 0; dx < cell_width; ++dx)
      fb.put(x0 + dx, y0 + dy, (bits & (0x80u >> dx)) ? c : std::uint8_t{0});
  }
}

std::string format_number_field(double value) {
  // Adding 0.0 turns a rounded -0 into 0, so -0.4 shows no minus sign.
  const double whole = std::round(value) + 0.0;
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  const std::string text = digits;
  if (text.size() > 3) return "%" + text;
  return std::string(3 - text.size(), ' ') + text;
}

}  // namespace novalik
