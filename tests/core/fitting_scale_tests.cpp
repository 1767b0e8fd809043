// The whole scale the screen is shown at inside a window or display.
#include <gtest/gtest.h>

#include "core/fitting_scale.hpp"

namespace novalik {
namespace {

TEST(FittingScaleTest, TheLargestWholeScaleInsideBothSidesAndAtLeastOne) {
  struct Row {
    int width;
    int height;
    int scale;
  };
  for (const Row row : {Row{640, 480, 1}, Row{1279, 960, 1}, Row{1280, 960, 2}, Row{1280, 959, 1}, Row{1920, 1050, 2},
                        Row{2560, 1440, 3}, Row{3840, 2160, 4}, Row{100, 100, 1}, Row{0, 0, 1}})
    EXPECT_EQ(fitting_scale(row.width, row.height), row.scale) << row.width << "x" << row.height;
}

}  // namespace
}  // namespace novalik
