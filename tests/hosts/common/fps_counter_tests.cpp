// The frame rate that --fps shows, from the times of the presents alone (no window: nothing drawn).
#include <gtest/gtest.h>

#include "hosts/common/fps_counter.hpp"

namespace novalik {
namespace {

TEST(FpsCounter, ShowsTheRateOfTheLastSecondAndNothingAfterAPause) {
  FpsCounter fps;
  EXPECT_EQ(fps.text(), "FPS: -");
  double t = 0;
  for (int i = 0; i <= 120; ++i, t += 1.0 / 60) fps.presented(t);
  EXPECT_EQ(fps.text(), "FPS: 60.0");
  // Slower presents: the last second's rate, not the average since the start.
  for (int i = 0; i < 40; ++i, t += 1.0 / 20) fps.presented(t);
  EXPECT_EQ(fps.text(), "FPS: 20.0");
  // A wait for a key: the first present after it has no second frame to measure against.
  t += 30;
  fps.presented(t);
  EXPECT_EQ(fps.text(), "FPS: -");
}

TEST(FpsCounter, ChangesItsTextAtMostTwiceASecondSoItCanBeRead) {
  FpsCounter fps;
  double t = 0;
  for (int i = 0; i <= 60; ++i, t += 1.0 / 60) fps.presented(t);
  const std::string shown = fps.text();
  // Much faster for a tenth of a second: the text stays until half a second has passed.
  for (int i = 0; i < 20; ++i, t += 0.005) fps.presented(t);
  EXPECT_EQ(fps.text(), shown);
}

}  // namespace
}  // namespace novalik
