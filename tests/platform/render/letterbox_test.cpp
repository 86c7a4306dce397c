#include <gtest/gtest.h>

#include "platform/render/display.hpp"

namespace gc {
namespace {

TEST(LetterboxTest, WholeFactorsCentredInTheOutput) {
  struct Case {
    int out_w, out_h, scale, x, y;
  };
  const Case cases[] = {
      {384, 216, 1, 0, 0},     {1152, 648, 3, 0, 0},  {1280, 720, 3, 64, 36},
      {1920, 1080, 5, 0, 0},   {1000, 1000, 2, 116, 284},
      {300, 200, 1, -42, -8},  // smaller than the picture: scale 1, cropped evenly
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::fit(c.out_w, c.out_h, 384, 216);
    EXPECT_EQ(box.scale, c.scale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.x, c.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.y, c.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.width, 384 * c.scale);
  }
}

TEST(LetterboxTest, OutputPointsMapToLogicalPixels) {
  Letterbox box = Letterbox::fit(1280, 720, 384, 216);  // scale 3 at (64, 36)
  Vec2 p = box.to_logical({64 + 3 * 100 + 1, 36 + 3 * 50 + 2});
  EXPECT_NEAR(p.x, 100.333f, 1e-3);
  EXPECT_NEAR(p.y, 50.667f, 1e-3);
  Vec2 bar = box.to_logical({10, 10});  // in the black bar: outside the picture
  EXPECT_LT(bar.x, 0);
  EXPECT_LT(bar.y, 0);
}

TEST(LetterboxTest, HeadlessDisplayDrawsAtTheLogicalSize) {
  auto display = Display::open({.headless = true});
  EXPECT_TRUE(display->headless());
  display->begin_frame({1, 0, 0, 1});
  display->end_frame(true);
  ASSERT_EQ(display->captured_width(), kLogicalWidth);
  ASSERT_EQ(display->captured_height(), kLogicalHeight);
  EXPECT_EQ(display->captured()[0], 255);
  EXPECT_EQ(display->captured()[1], 0);
  EXPECT_EQ(display->window_to_logical({10, 20}), Vec2(10, 20));
}

}  // namespace
}  // namespace gc
