#include "platform/render/text_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace gc {
namespace {

// Counts the opaque pixels of a rendered label by drawing it onto a black surface.
int ink_of(SDL_Renderer* r, SDL_Surface* s, const TextImage& img) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect dst{0, 0, img.width, img.height};
  SDL_RenderCopy(r, img.texture, nullptr, &dst);
  SDL_RenderPresent(r);
  int ink = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFF) > 128) ++ink;
  return ink;
}

class TextRendererTest : public ::testing::Test {
 protected:
  TextRendererTest()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~TextRendererTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

TEST_F(TextRendererTest, BothFontsDrawLabelsThatGrowWithTheText) {
  for (bool system : {true, false}) {
    if (system && TextRenderer::find_system_font().empty()) continue;
    auto text = std::make_unique<TextRenderer>(renderer, system ? TextRenderer::find_system_font() : "");
    EXPECT_EQ(text->using_system_font(), system);
    TextImage one = text->render("HP 100", 8);
    TextImage two = text->render("HP 100 / 100", 8);
    ASSERT_TRUE(one.texture) << system;
    EXPECT_GT(two.width, one.width) << system;
    EXPECT_LE(one.height, 16) << "an 8 px label fits in two tiles of height";
    EXPECT_GT(ink_of(renderer, surface, one), 15) << system;
    EXPECT_EQ(text->render("", 8).texture, nullptr);
    EXPECT_EQ(text->render("HP 100", 8).texture, one.texture) << "a label that does not change is kept";
    TextImage wrapped = text->render("one two three four five six", 8, 40);
    EXPECT_LE(wrapped.width, 40) << system;
    EXPECT_GT(wrapped.height, one.height) << system;
  }
}

// Mean x of the ink in the bottom half of a two-line label drawn at the left of the surface.
double second_line_centre(SDL_Renderer* r, SDL_Surface* s, const TextImage& img) {
  ink_of(r, s, img);
  double sum = 0;
  int count = 0;
  for (int y = img.height / 2; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFF) > 128) {
        sum += x;
        ++count;
      }
  return count ? sum / count : -1;
}

TEST_F(TextRendererTest, WrappedLinesFollowTheirAlignment) {
  for (bool system : {true, false}) {
    if (system && TextRenderer::find_system_font().empty()) continue;
    TextRenderer text(renderer, system ? TextRenderer::find_system_font() : "");
    const std::string two_lines = "WWWWWWWW\nI";
    TextImage left = text.render(two_lines, 8, 120, 0);
    TextImage centre = text.render(two_lines, 8, 120, 1);
    TextImage right = text.render(two_lines, 8, 120, 2);
    ASSERT_TRUE(left.texture && centre.texture && right.texture) << system;
    double l = second_line_centre(renderer, surface, left);
    double c = second_line_centre(renderer, surface, centre);
    double r = second_line_centre(renderer, surface, right);
    EXPECT_LT(l, c) << system;
    EXPECT_LT(c, r) << system;
    EXPECT_NEAR(c, centre.width / 2.0, centre.width * 0.1) << system;
  }
}

TEST_F(TextRendererTest, UnusedLabelsAreDroppedAfterAWhile) {
  TextRenderer text(renderer, "");
  TextImage first = text.render("gone soon", 8);
  for (int i = 0; i < 200; ++i) text.end_frame();
  TextImage again = text.render("gone soon", 8);
  EXPECT_TRUE(again.texture);
  (void)first;  // freed by now; only its replacement may be used
}

}  // namespace
}  // namespace gc
