/*
 * Renders labels through TextRenderer and judges them by the pixels they leave. The fixture owns a
 * 200 x 60 surface with a software renderer on it; the helpers clear it, copy one label to its top
 * left corner and then read the surface memory directly. Each helper call overwrites the previous
 * label, so a label must be measured before the next is drawn. The tests cover size and wrapping,
 * alignment, crisp bitmap faces, and how long unused labels are kept.
 */
#include "platform/render/text_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace gc {
namespace {

// Counts the opaque pixels of a rendered label by drawing it onto a black surface.
int ink_of(SDL_Renderer* r, SDL_Surface* s, const TextImage& img) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Rect dst{0, 0, img.width, img.height};
  SDL_RenderCopy(r, img.texture, nullptr, &dst);
  // SDL may queue drawing commands; presenting carries them out, so the surface holds the label
  // before it is read below.
  SDL_RenderPresent(r);
  int ink = 0;
  // The pitch counts bytes and is divided by 4 to step in 32-bit pixels. The low byte of this
  // format is blue, which is enough to tell light ink from black.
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
  // The renderer draws into the surface, so it goes first.
  ~TextRendererTest() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Must stay declared before the renderer: members are initialised in this order, and the
  // renderer is created from the surface.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// The font files of this system, or none for the built-in pixel font.
std::vector<FontFace> fonts_for(bool system) { return system ? TextRenderer::find_fonts() : std::vector<FontFace>{}; }

TEST_F(TextRendererTest, BothFontsDrawLabelsThatGrowWithTheText) {
  for (bool system : {true, false}) {
    if (system && TextRenderer::find_fonts().empty()) {
      // A missing system font fails the test, but the loop goes on, so the built-in font is still
      // checked.
      ADD_FAILURE() << "no font file found; scripts/deps.sh installs xfonts-base";
      continue;
    }
    auto text = std::make_unique<TextRenderer>(renderer, fonts_for(system));
    EXPECT_EQ(text->using_system_font(), system);
    TextImage one = text->render("HP 100", 8);
    TextImage two = text->render("HP 100 / 100", 8);
    ASSERT_TRUE(one.texture) << system;
    EXPECT_GT(two.width, one.width) << system;
    EXPECT_LE(one.height, 16) << "an 8 px label fits in two tiles of height";
    EXPECT_GT(ink_of(renderer, surface, one), 15) << system;
    EXPECT_EQ(text->render("", 8).texture, nullptr);
    // Equal texture pointers show that the second request was answered from the kept images and
    // not drawn again.
    EXPECT_EQ(text->render("HP 100", 8).texture, one.texture) << "a label that does not change is kept";
    // The last argument limits the width in pixels, so the text has to break into more lines and
    // grow taller.
    TextImage wrapped = text->render("one two three four five six", 8, 40);
    EXPECT_LE(wrapped.width, 40) << system;
    EXPECT_GT(wrapped.height, one.height) << system;
  }
}

// Mean x of the ink in the bottom half of a two-line label drawn at the left of the surface.
double second_line_centre(SDL_Renderer* r, SDL_Surface* s, const TextImage& img) {
  // Called for its drawing; the count is not needed here.
  ink_of(r, s, img);
  double sum = 0;
  int count = 0;
  // With two lines of equal height the second starts at half the image: a label 20 high is scanned
  // from row 10 to 19.
  for (int y = img.height / 2; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFF) > 128) {
        sum += x;
        ++count;
      }
  // -1 stands for no ink at all, a value no real column can give.
  return count ? sum / count : -1;
}

TEST_F(TextRendererTest, WrappedLinesFollowTheirAlignment) {
  for (bool system : {true, false}) {
    if (system && TextRenderer::find_fonts().empty()) {
      ADD_FAILURE() << "no font file found; scripts/deps.sh installs xfonts-base";
      continue;
    }
    TextRenderer text(renderer, fonts_for(system));
    // The wide first line sets the room, and the single narrow letter below it is free to move
    // within it.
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
    // A tenth of the width is allowed either way: in an image 64 wide the ink may centre between
    // 25.6 and 38.4.
    EXPECT_NEAR(c, centre.width / 2.0, centre.width * 0.1) << system;
  }
}

// Pixel text: every pixel of a label drawn on black is ink or black, never a smoothed
// in-between. The label must fit the fixture's 200 x 60 surface.
std::set<int> ink_levels(SDL_Renderer* r, SDL_Surface* s, const TextImage& img) {
  ink_of(r, s, img);
  std::set<int> levels;
  // Bounded by the surface as well as the label, so that a label larger than the surface is not
  // read past its end.
  for (int y = 0; y < std::min(img.height, s->h); ++y)
    for (int x = 0; x < std::min(img.width, s->w); ++x)
      levels.insert(static_cast<int>(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFF));
  return levels;
}

TEST_F(TextRendererTest, BitmapFacesDrawCrispAtTheirOwnSizeOrAWholeMultiple) {
  const std::vector<FontFace> faces = TextRenderer::bitmap_faces_in("/usr/share/fonts/X11/misc");
  // Skipped rather than failed, since the sizes expected below belong to this set of faces.
  if (faces.empty()) GTEST_SKIP() << "the X11 bitmap faces (package xfonts-base) are not installed";
  TextRenderer text(renderer, faces);
  struct Case {
    int size, face_height, scale;
  };
  // The tallest face whose lines fit size + 2 pixels; twice the tallest face and more scales up.
  for (const Case c :
       {Case{6, 8, 1}, Case{8, 10, 1}, Case{10, 12, 1}, Case{14, 15, 1}, Case{40, 20, 2}, Case{30, 20, 1}}) {
    // Size 14 allows lines up to 16 high, so the face of 15 is taken. Size 40 is twice the tallest
    // face of 20, so that face is doubled, while size 30 falls short of that and keeps it at scale
    // 1.
    const TextRenderer::Choice choice = text.choose(c.size);
    ASSERT_GE(choice.face, 0) << c.size;
    EXPECT_EQ(faces[choice.face].height, c.face_height) << c.size;
    EXPECT_EQ(choice.scale, c.scale) << c.size;
  }
  for (int size : {6, 8, 30}) {
    TextImage label = text.render("Rg: 1/3,.!?", size);
    ASSERT_TRUE(label.texture) << size;
    const TextRenderer::Choice choice = text.choose(size);
    EXPECT_EQ(label.height, faces[choice.face].height * choice.scale) << "one line is one cell high, scaled whole";
    EXPECT_EQ(label.width % choice.scale, 0) << size;
    // The pixel check below sees only what fits on the surface, so a wider label would be tested
    // in part.
    ASSERT_LE(label.width, surface->w) << size;
    // Smoothed edges or a fractional scale would add levels between 0 and 255 to the set.
    EXPECT_EQ(ink_levels(renderer, surface, label), (std::set<int>{0, 255}))
        << "size " << size << " is not pixel-exact";
  }
}

TEST_F(TextRendererTest, UnusedLabelsAreDroppedAfterAWhile) {
  // No faces are passed, so the built-in font is used and the test does not depend on what is
  // installed.
  TextRenderer text(renderer, {});
  text.render("gone soon", 8);
  TextImage kept = text.render("shown every frame", 8);
  // Asking for a label counts as using it, and end_frame() moves the age of the others on. The
  // second label is therefore renewed on each pass, and the first is never asked for.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(text.render("shown every frame", 8).texture, kept.texture);
      text.end_frame();
    }
  };
  frames(100);  // two seconds unused is not yet "a while"
  EXPECT_EQ(text.kept_images(), 2u);
  // Together with the first hundred this makes 200 frames, so the limit lies somewhere after 100
  // and no later than 200.
  frames(100);
  EXPECT_EQ(text.kept_images(), 1u) << "the label left unused for 200 frames is dropped";
  EXPECT_TRUE(text.render("gone soon", 8).texture) << "and drawn again when asked for";
  // The label drawn again is kept like any new one.
  EXPECT_EQ(text.kept_images(), 2u);
}

}  // namespace
}  // namespace gc
