// Tests of the text cells, the glyph table and the three-cell number field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.hpp"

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

}  // namespace
}  // namespace novalik
