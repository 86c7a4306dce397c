/*
 * Checks how a 384 x 216 picture is placed in an output of another size, and how points in the
 * output map back to picture pixels. The first tests call Letterbox::fit directly with tables of
 * sizes, for whole factors and for free scaling. The later ones open a Display, draw a frame in
 * one flat colour and read the captured bytes, first headless and then in a resized window, where
 * the same placement must show up in the pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/display.hpp"

namespace gc {
namespace {

TEST(LetterboxTest, WholeFactorsCentredInTheOutput) {
  struct Case {
    int out_w, out_h, scale, x, y;
  };
  const Case cases[] = {
      {384, 216, 1, 0, 0},       {1152, 648, 3, 0, 0},   {1280, 720, 3, 64, 36}, {1920, 1080, 5, 0, 0},
      {1000, 1000, 2, 116, 284}, {300, 200, 1, -42, -8},  // smaller than the picture: scale 1, cropped evenly
  };
  // The smaller of the two ratios decides, rounded down: 1000 x 1000 allows 2.6 across and 4.6
  // down, so the scale is 2, and the margins are (1000 - 768) / 2 = 116 and (1000 - 432) / 2 =
  // 284.
  for (const Case& c : cases) {
    Letterbox box = Letterbox::fit(c.out_w, c.out_h, 384, 216);
    EXPECT_EQ(box.scale, c.scale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.x, c.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.y, c.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(box.width, 384 * c.scale);
  }
}

// The fit mode: as large as the output allows, whole factor or not, still centred.
TEST(LetterboxTest, FitModeFillsTheOutputWithAnyFactor) {
  struct Case {
    int out_w, out_h;
    float scale;
    int width, height, x, y;
  };
  const Case cases[] = {
      {1280, 720, 3.3333333f, 1280, 720, 0, 0},
      {1000, 1000, 2.6041667f, 1000, 563, 0, 218},
      {768, 432, 2, 768, 432, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h);
    // The last argument gives up whole factors. For 1000 x 1000 the height is 216 * 2.604 = 562.5,
    // expected as 563, and the margin of 218.5 is expected as 218.
    Letterbox box = Letterbox::fit(c.out_w, c.out_h, 384, 216, false);
    EXPECT_NEAR(box.scale, c.scale, 1e-4);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    Vec2 middle = box.to_logical({c.out_w / 2.0f, c.out_h / 2.0f});
    // A whole logical pixel of tolerance leaves room for the rounded height and margin.
    EXPECT_NEAR(middle.x, 192, 1);
    EXPECT_NEAR(middle.y, 108, 1);
  }
}

TEST(LetterboxTest, OutputPointsMapToLogicalPixels) {
  Letterbox box = Letterbox::fit(1280, 720, 384, 216);  // scale 3 at (64, 36)
  // One and two output pixels into a logical pixel three wide give the fractions 1/3 and 2/3; the
  // mapping does not snap to whole pixels.
  Vec2 p = box.to_logical({64 + 3 * 100 + 1, 36 + 3 * 50 + 2});
  EXPECT_NEAR(p.x, 100.333f, 1e-3);
  EXPECT_NEAR(p.y, 50.667f, 1e-3);
  // (10 - 64) / 3 = -18: points in the bars are not clamped to the picture's edge.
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
  // Without a window there is no scaling, so points pass through unchanged.
  EXPECT_EQ(display->window_to_logical({10, 20}), Vec2(10, 20));
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

// With SDL's dummy video driver a window opens without a screen.
TEST(LetterboxTest, AResizedWindowKeepsTheWholeFactorPicture) {
  auto display = Display::open({.headless = false});
  if (display->headless()) GTEST_SKIP() << "no video driver for a window here";
  int w = 0, h = 0;
  display->window_size(w, h);
  EXPECT_EQ(w % kLogicalWidth, 0);
  SDL_SetWindowSize(display->window(), 1000, 1000);
  // Lets SDL handle the events of the resize before the next frame is drawn.
  SDL_PumpEvents();
  display->begin_frame({0, 0, 1, 1});
  display->end_frame(true);
  Letterbox box = display->letterbox();
  EXPECT_EQ(box.scale, 2);
  EXPECT_EQ(display->captured_width(), 1000);
  // Scale 2 at (116, 284), as in the table above, so 20 and 40 window pixels into the picture are
  // 10 and 20 logical ones.
  Vec2 p = display->window_to_logical({116 + 20, 284 + 40});
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  // The bars are black, the picture is the logical picture scaled.
  const auto& rgb = display->captured();
  // Offset 2 is the blue byte, the only channel the clear colour sets. Row 10 lies above the
  // picture, which starts at row 284, while (500, 500) is inside it.
  EXPECT_EQ(rgb[(10 * 1000 + 10) * 3 + 2], 0);
  EXPECT_EQ(rgb[(500 * 1000 + 500) * 3 + 2], 255);
  display->set_fullscreen(true);
  EXPECT_TRUE(display->fullscreen());
  display->toggle_fullscreen();
  EXPECT_FALSE(display->fullscreen());
}

}  // namespace
}  // namespace gc
