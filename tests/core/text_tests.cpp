// Tests of the text cells, the glyph table and the three-cell number field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/console.hpp"
#include "core/text.hpp"
#include "hosts/replay/replay_host.hpp"

namespace novalik {
namespace {

struct FieldCase {
  double value;
  const char* text;
};

TEST(NumberField, RoundsHalvesAwayAndRightAlignsInThreeCells) {
  const FieldCase cases[] = {{0, "  0"},
                             {1.61, "  2"},
                             {2.5, "  3"},
                             {-2.5, " -3"},
                             {0.5, "  1"},
                             {-0.5, " -1"},
                             {-0.4, "  0"},
                             {-0.0, "  0"},
                             {-3, " -3"},
                             {12.49, " 12"},
                             {-12.5, "-13"},
                             {200, "200"},
                             {99.5, "100"},
                             {-99.4, "-99"},
                             {999.4, "999"},
                             {999.5, "%1000"},
                             {-99.5, "%-100"},
                             {500, "500"},
                             {-32768, "%-32768"},
                             {32767, "%32767"},
                             {1e10, "%10000000000"},
                             {static_cast<double>(16.5f * 1.0f), " 17"}};
  for (const FieldCase& c : cases) EXPECT_EQ(format_number_field(c.value), c.text) << "value " << c.value;
}

std::unique_ptr<Framebuffer> screen_of(std::uint8_t colour) {
  auto fb = std::make_unique<Framebuffer>();
  fb->fill(colour);
  fb->clear_dirty();
  return fb;
}

int set_bits(unsigned char ch) {
  int n = 0;
  for (int row = 0; row < cell_height; ++row)
    for (int bit = 0; bit < 8; ++bit) n += (font_glyphs[ch][row] >> bit) & 1;
  return n;
}

TEST(Text, CellIsRepaintedWholeWithTheGlyphOnBlack) {
  auto fb = screen_of(9);
  draw_cell(*fb, 2, 3, 'A', 14);
  int glyph_pixels = 0;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) {
      const bool in_cell = x >= 16 && x < 24 && y >= 16 && y < 32;
      if (!in_cell) {
        ASSERT_EQ(fb->at(x, y), 9) << x << "," << y;
        continue;
      }
      const bool bit = (font_glyphs[int{'A'}][y - 16] >> (7 - (x - 16))) & 1;
      ASSERT_EQ(fb->at(x, y), bit ? 14 : 0) << x << "," << y;
      glyph_pixels += bit;
    }
  EXPECT_EQ(glyph_pixels, set_bits('A'));
  // The cell covers one column of two 8x8 tiles exactly.
  EXPECT_EQ(fb->dirty_count(), 2);
  EXPECT_TRUE(fb->tile_dirty(2, 2));
  EXPECT_TRUE(fb->tile_dirty(2, 3));

  draw_cell(*fb, 2, 3, ' ', 14);
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) ASSERT_EQ(fb->at(x, y), 0);
  // Printed again as it stands (a blank readout over a blank one), it leaves nothing to send.
  fb->clear_dirty();
  draw_cell(*fb, 2, 3, ' ', 14);
  EXPECT_FALSE(fb->any_dirty());
}

TEST(Text, CellsReachTheLastRowAndColumnAndNoFurther) {
  auto fb = screen_of(0);
  draw_cell(*fb, 30, 80, 'W', 16);  // colour 16 draws as 15
  int lit = 0;
  for (int y = 464; y < 480; ++y)
    for (int x = 632; x < 640; ++x) {
      const bool bit = (font_glyphs[int{'W'}][y - 464] >> (7 - (x - 632))) & 1;
      ASSERT_EQ(fb->at(x, y), bit ? 15 : 0) << x << "," << y;
      lit += bit;
    }
  EXPECT_EQ(lit, set_bits('W'));
  EXPECT_EQ(fb->dirty_count(), 2);
  fb->clear_dirty();
  draw_cell(*fb, 0, 1, 'A', 15);
  draw_cell(*fb, 31, 1, 'A', 15);
  draw_cell(*fb, 1, 81, 'A', 15);
  draw_cell(*fb, 1, 0, 'A', 15);
  EXPECT_FALSE(fb->any_dirty());
}

TEST(Text, GlyphTableHoldsTheConsoleFont) {
  // Letters are drawn, not blank and not solid, and differ from one another.
  for (unsigned char ch : {'A', 'g', '0', '%', '-'}) {
    EXPECT_GT(set_bits(ch), 4) << ch;
    EXPECT_LT(set_bits(ch), 8 * 16 / 2) << ch;
  }
  EXPECT_NE(std::string(reinterpret_cast<const char*>(font_glyphs[int{'A'}]), 16),
            std::string(reinterpret_cast<const char*>(font_glyphs[int{'B'}]), 16));
  EXPECT_EQ(set_bits(' '), 0);
  EXPECT_EQ(set_bits(13), 0);  // control codes show as blank cells
  // Latin-1 letters come from the font's Unicode map, not the '?' stand-in.
  const std::string e_acute(reinterpret_cast<const char*>(font_glyphs[0xE9]), 16);
  EXPECT_NE(e_acute, std::string(reinterpret_cast<const char*>(font_glyphs[int{'?'}]), 16));
  EXPECT_NE(e_acute, std::string(reinterpret_cast<const char*>(font_glyphs[int{'e'}]), 16));
  EXPECT_GT(set_bits(0xE9), set_bits('e'));
}

// The 16 rows of the cell at (row, column) as the screen shows them in `colour`, one bit a pixel.
std::string cell_bits(const Framebuffer& fb, int row, int column, int colour) {
  std::string rows;
  for (int dy = 0; dy < cell_height; ++dy) {
    unsigned bits = 0;
    for (int dx = 0; dx < cell_width; ++dx)
      bits = (bits << 1) | (fb.at((column - 1) * cell_width + dx, (row - 1) * cell_height + dy) == colour ? 1u : 0u);
    rows += static_cast<char>(bits);
  }
  return rows;
}

std::string glyph_bits(const std::uint8_t* glyph) { return {reinterpret_cast<const char*>(glyph), cell_height}; }

TEST(Text, EachUtf8CharacterTakesOneCellDrawnWithTheFontsGlyphForIt) {
  ReplayHost host({});
  Console con(host);
  con.set_text_colour(14);
  con.locate(3, 1);
  // "für €‘ł", then a byte that starts no UTF-8 character: its Latin-1 letter, as a key's text is.
  con.print_line("f\u00fcr \u20ac\u2018\u0142\xe9");
  const Framebuffer& fb = con.framebuffer();
  EXPECT_EQ(cell_bits(fb, 3, 2, 14), glyph_bits(font_glyphs[0xFC]));
  EXPECT_EQ(cell_bits(fb, 3, 3, 14), glyph_bits(font_glyphs[unsigned{'r'}]));  // two bytes, one cell
  EXPECT_EQ(cell_bits(fb, 3, 5, 14), glyph_bits(glyph_for(U'\u20ac')));
  EXPECT_EQ(cell_bits(fb, 3, 6, 14), glyph_bits(glyph_for(U'\u2018')));
  EXPECT_EQ(cell_bits(fb, 3, 7, 14), glyph_bits(font_glyphs[unsigned{'?'}]));  // not in the font
  EXPECT_EQ(cell_bits(fb, 3, 8, 14), glyph_bits(font_glyphs[0xE9]));
  EXPECT_EQ(cell_bits(fb, 3, 9, 14), glyph_bits(font_glyphs[unsigned{' '}]));
  // The Latin-9 letters and the typographic marks have glyphs of their own.
  for (const char32_t c : {U'\u20ac', U'\u0160', U'\u0161', U'\u017d', U'\u017e', U'\u0152', U'\u0153', U'\u0178',
                           U'\u2018', U'\u201e', U'\u2013', U'\u2026', U'\u2191'}) {
    EXPECT_NE(glyph_bits(glyph_for(c)), glyph_bits(font_glyphs[unsigned{'?'}])) << static_cast<unsigned>(c);
  }
  // What the screen reader gets is the same text, in UTF-8.
  EXPECT_EQ(con.text().row_text(3), "f\u00fcr \u20ac\u2018\u0142\u00e9");
  EXPECT_EQ(char_count("f\u00fcr \u20ac"), 5u);
}

TEST(Text, ALineOfEightyCharactersFillsItsRowWhateverItsBytes) {
  ReplayHost host({});
  Console con(host);
  std::string line;
  for (int i = 0; i < text_columns; ++i) line += "\u00e4";
  con.print_line(line);
  EXPECT_EQ(con.cursor_row(), 2);
  EXPECT_EQ(con.text().row_text(1), line);
  EXPECT_EQ(con.text().row_text(2), "");
}

}  // namespace
}  // namespace novalik
