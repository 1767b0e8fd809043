// The text grid: glyph cells over the framebuffer and the three-cell number field.
#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace novalik {

namespace {

// A glyph row's 8 bits as 8 byte masks, leftmost pixel first, so a row is drawn without branches.
constexpr std::array<std::array<std::uint8_t, cell_width>, 256> make_row_masks() {
  std::array<std::array<std::uint8_t, cell_width>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits)
    for (unsigned dx = 0; dx < cell_width; ++dx) masks[bits][dx] = (bits & (0x80u >> dx)) ? 0xFF : 0x00;
  return masks;
}
constexpr auto row_masks = make_row_masks();

}  // namespace

const std::uint8_t* glyph_for(char32_t code) {
  if (code < 256) return font_glyphs[code];
  const FontGlyph* end = font_more_glyphs + font_more_count;
  const FontGlyph* it =
      std::lower_bound(font_more_glyphs, end, code, [](const FontGlyph& g, char32_t c) { return g.code < c; });
  return it != end && it->code == code ? it->rows : font_glyphs[unsigned{'?'}];
}

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for_each_char(text, [&](char32_t) { ++count; });
  return count;
}

void draw_cell(Framebuffer& fb, int row, int column, const std::uint8_t* glyph, int colour) {
  // The console reports a cell off the grid as a service error; here it simply draws nothing.
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return;
  const std::uint8_t c = draw_colour(colour);
  const int x0 = (column - 1) * cell_width;
  const int y0 = (row - 1) * cell_height;
  std::uint8_t pixels[cell_width];
  for (int dy = 0; dy < cell_height; ++dy) {
    const auto& mask = row_masks[glyph[dy]];
    for (int dx = 0; dx < cell_width; ++dx) pixels[dx] = static_cast<std::uint8_t>(mask[dx] & c);
    // A glyph row as it stands (a blank over black, a readout repainted) is put_row's own
    // compare, of a known size here: the displays blank their readout every frame.
    fb.put_row(x0, y0 + dy, pixels, cell_width);
  }
}

void TextGrid::put(int row, int column, char32_t letter, int colour) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return;
  const std::size_t i = at(row, column);
  const auto stored = static_cast<std::uint8_t>(colour);
  if (letters_[i] == letter && colours_[i] == stored) return;
  letters_[i] = letter;
  colours_[i] = stored;
  ++changes_;
}

std::string TextGrid::row_text(int row) const {
  std::string text;
  if (row < 1 || row > text_rows) return text;
  for (int column = 1; column <= text_columns; ++column) {
    const std::size_t i = at(row, column);
    append_utf8(text, colours_[i] == 0 ? U' ' : letters_[i]);
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool TextGrid::row_has_colour(int row, int colour) const {
  if (row < 1 || row > text_rows) return false;
  for (int column = 1; column <= text_columns; ++column) {
    const std::size_t i = at(row, column);
    if (colours_[i] == colour && colour != 0 && letters_[i] != ' ') return true;
  }
  return false;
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
