// The changed tiles of the screen merged into rectangles and cut to what shows.
#include <gtest/gtest.h>

#include <vector>

#include "core/dirty_rects.hpp"
#include "core/framebuffer.hpp"

namespace novalik {
namespace {

TEST(DirtyRectsTest, ChangedTilesMergeAlongTheirRowAndClipToWhatShows) {
  Framebuffer screen;
  screen.clear_dirty();
  screen.put(0, 0, 1);   // tile 0 of row 0
  screen.put(17, 0, 1);  // tiles 2 and 3: one run
  screen.put(25, 3, 1);
  screen.put(300, 100, 1);  // alone in tile row 12
  screen.put(639, 479, 1);  // the last tile
  screen.put(48, 0, 1);     // tile 6: one clean tile after tile 0, two after the run
  struct Row {
    const char* name;
    VisibleArea visible;
    std::vector<ScreenRect> want;
    int join_gap = 0;
  };
  const Row rows[] = {
      {"all shows", {}, {{0, 0, 8, 8}, {16, 0, 16, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"a gap of one tile joined", {}, {{0, 0, 32, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}, 1},
      {"one a tile row", {}, {{0, 0, 56, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}, Framebuffer::tiles_x},
      {"joined, then cut to what shows", {20, 0, 44, 480}, {{20, 0, 24, 8}}, Framebuffer::tiles_x},
      {"edges cut into tiles",
       {4, 2, 636, 476},
       {{4, 2, 4, 6}, {16, 2, 16, 6}, {48, 2, 8, 6}, {296, 96, 8, 8}, {632, 472, 4, 4}}},
      {"first tile out of sight",
       {20, 0, 640, 480},
       {{20, 0, 12, 8}, {48, 0, 8, 8}, {296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"top row out of sight", {0, 8, 640, 480}, {{296, 96, 8, 8}, {632, 472, 8, 8}}},
      {"only the centre", {270, 90, 370, 390}, {{296, 96, 8, 8}}},
  };
  std::vector<ScreenRect> rects{{1, 1, 1, 1}};  // replaced, not appended to
  for (const Row& row : rows) {
    dirty_rects(screen, row.visible, rects, row.join_gap);
    EXPECT_EQ(rects, row.want) << row.name;
  }
  screen.clear_dirty();
  dirty_rects(screen, {}, rects);
  EXPECT_TRUE(rects.empty());
}

}  // namespace
}  // namespace novalik
