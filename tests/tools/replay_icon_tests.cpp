// novalik-replay's --icon: its value, and the square it makes of the screen's middle.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/replay_icon.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

TEST(ReplayIcon, TakesSizeSideAndBrightestEachInItsRange) {
  const auto shape = parse_icon_shape("48,200,60");
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->size, 48);
  EXPECT_EQ(shape->side, 200);
  EXPECT_EQ(shape->brightest, 60);
  EXPECT_TRUE(parse_icon_shape("1024,480,100"));
  for (const char* bad : {"", "48", "48,200", "0,200,60", "1025,200,60", "48,481,60", "48,0,60", "48,200,0",
                          "48,200,101", "48,200,60,1", "48,,60", "a,b,c", "-1,200,60", " 48,200,60"}) {
    EXPECT_FALSE(parse_icon_shape(bad)) << '"' << bad << '"';
  }
  EXPECT_THROW(parse_replay_options({"--run", "rotatie", "--icon", "48,200,60"}), OptionError);  // no --png
  EXPECT_THROW(parse_replay_options({"--run", "rotatie", "--png", "x.png", "--icon", "48"}), OptionError);
}

// A screen with the middle 4x4 pixels' left half white.
Framebuffer half_white_middle() {
  Framebuffer screen;
  screen.fill(0);
  const std::uint8_t white[2] = {15, 15};
  for (int y = 238; y < 242; ++y) screen.put_row(318, y, white, 2);
  return screen;
}

TEST(ReplayIcon, EachIconPixelAveragesTheScreenPixelsUnderItThenIsBrightened) {
  const Framebuffer screen = half_white_middle();
  EXPECT_EQ(icon_pixels(screen, {2, 4, 100}), (std::vector<std::uint32_t>{0xFFFFFF, 0, 0xFFFFFF, 0}));
  EXPECT_EQ(icon_pixels(screen, {1, 4, 100}), (std::vector<std::uint32_t>{0x808080}));
  EXPECT_EQ(icon_pixels(screen, {1, 4, 50}), (std::vector<std::uint32_t>{0xFFFFFF}));
  // Grown: the middle of three icon pixels lies half on white, half on black.
  const auto grown = icon_pixels(screen, {3, 4, 100});
  ASSERT_EQ(grown.size(), 9u);
  EXPECT_EQ(grown[0], 0xFFFFFFu);
  EXPECT_EQ(grown[1], 0x808080u);
  EXPECT_EQ(grown[2], 0u);
  // A screen colour keeps its hue: light cyan 0x55FFFF averaged with black, doubled.
  Framebuffer cyan;
  cyan.fill(11);
  EXPECT_EQ(icon_pixels(cyan, {1, 480, 100}), (std::vector<std::uint32_t>{0x55FFFF}));
}

TEST(ReplayIcon, WritesAPngOfTheIconsSize) {
  const std::string path = ::testing::TempDir() + "novalik-icon-test.png";
  std::string problem;
  ASSERT_TRUE(write_icon(half_white_middle(), {192, 200, 85}, path, &problem)) << problem;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 192);  // width, then height, in the header chunk
  EXPECT_EQ(be32(20), 192);
}

}  // namespace
}  // namespace novalik
