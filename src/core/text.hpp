// The 80x30 text grid of 8x16 cells over the framebuffer, and the "###" number layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/framebuffer.hpp"

namespace novalik {

inline constexpr int text_columns = 80;
inline constexpr int text_rows = 30;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

// 16 bytes a glyph, top row first, bit 7 the leftmost pixel; indexed by Latin-1 code.
extern const std::uint8_t font_glyphs[256][16];

// Repaints cell (row 1..30, column 1..80) whole: the glyph in `colour` on colour 0.
void draw_cell(Framebuffer& fb, int row, int column, unsigned char ch, int colour);

// The value laid out by "###": nearest whole number, halves away from zero, right-aligned
// in three cells with a minus sign taking a cell; a wider value whole behind "%".
std::string format_number_field(double value);

}  // namespace novalik
