// The 80x30 text grid of 8x16 cells over the framebuffer, and the "###" number layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/framebuffer.hpp"
#include "core/utf8.hpp"

namespace novalik {

inline constexpr int text_columns = 80;
inline constexpr int text_rows = 30;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

// 16 bytes a glyph, top row first, bit 7 the leftmost pixel; indexed by Latin-1 code.
extern const std::uint8_t font_glyphs[256][16];

// The font's characters past Latin-1 (the Latin-9 letters, quotes, dashes, arrows...), sorted
// by code point.
struct FontGlyph {
  char32_t code;
  std::uint8_t rows[16];
};
extern const FontGlyph font_more_glyphs[];
extern const std::size_t font_more_count;

// The glyph the font draws `code` with: a character it lacks shows as '?'.
const std::uint8_t* glyph_for(char32_t code);

// Repaints cell (row 1..30, column 1..80) whole: the glyph in `colour` on colour 0.
void draw_cell(Framebuffer& fb, int row, int column, const std::uint8_t* glyph, int colour);
inline void draw_cell(Framebuffer& fb, int row, int column, unsigned char ch, int colour) {
  draw_cell(fb, row, column, font_glyphs[ch], colour);
}

// Each character of `text` as the console takes it: UTF-8, where a byte that begins no
// well-formed character stands for its Latin-1 letter. Calls `cell(code_point)` once a cell.
template <typename Cell>
void for_each_char(std::string_view text, Cell&& cell);
std::size_t char_count(std::string_view text);  // the cells `text` takes

// What was last printed in each cell, with its colour, as text: the screen for a reader.
class TextGrid {
 public:
  TextGrid() { clear(); }
  void clear() {
    letters_.fill(' ');
    colours_.fill(0);
    ++clears_;
    ++changes_;
  }
  // How often the grid has been cleared: a new count is a new page of text.
  int clears() const { return clears_; }
  // Counts the clears and the cells that `put` changed: the same count is the same text, so a
  // reader need not compare rows on every step.
  unsigned changes() const { return changes_; }
  void put(int row, int column, char32_t letter, int colour);
  // Row 1..30 as it reads, in UTF-8: letters in colour 0 are as blank as the screen shows them,
  // and blanks at the end are left out.
  std::string row_text(int row) const;
  // Whether a visible letter of row 1..30 is in `colour`.
  bool row_has_colour(int row, int colour) const;

 private:
  static std::size_t at(int row, int column) { return static_cast<std::size_t>((row - 1) * text_columns + column - 1); }
  static constexpr std::size_t cells = std::size_t{text_rows} * text_columns;
  std::array<char32_t, cells> letters_;
  std::array<std::uint8_t, cells> colours_;
  int clears_ = 0;
  unsigned changes_ = 0;
};

template <typename Cell>
void for_each_char(std::string_view text, Cell&& cell) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      cell(char32_t{byte});
      ++i;
      continue;
    }
    const Utf8Char c = decode_utf8(text, i);
    cell(c.length == 0 ? char32_t{byte} : c.code_point);
    i += c.length == 0 ? 1 : c.length;
  }
}

// The value laid out by "###": nearest whole number, halves away from zero, right-aligned
// in three cells with a minus sign taking a cell; a wider value whole behind "%".
std::string format_number_field(double value);

}  // namespace novalik
