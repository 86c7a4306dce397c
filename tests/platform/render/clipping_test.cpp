// Rectangles far larger than the screen or far outside it: clipped before they are filled or
// copied, drawing exactly the part that is on screen.
#include <cmath>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen_clip.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/presentation.hpp"
#include "render_fixture.hpp"

namespace gc::testing {
namespace {

constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kBlack = 0x000000, kWhite = 0xffffff;
constexpr double kHuge = 1e12;  // far past the int range of a pixel coordinate

TEST(ClipToScreenTest, KeepsThePartOnTheScreen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double l, t, r, b;
    PixelRect expected;
  };
  const Case cases[] = {
      {"inside", 10, 20, 30, 25, {10, 20, 20, 5}},
      {"edges rounded", 9.6, 19.4, 29.5, 25.2, {10, 19, 20, 6}},
      {"huge on every side", -kHuge, -kHuge, kHuge, kHuge, {0, 0, 384, 216}},
      {"crossing the right edge", 370, 0, 1e9, 8, {370, 0, 14, 8}},
      {"far right", kHuge, 0, 2 * kHuge, 8, {}},
      {"far above", 0, -2 * kHuge, 8, -kHuge, {}},
      {"just left of the screen", -20, 0, 0, 8, {}},
      {"empty", 50, 50, 50, 60, {}},
      {"inverted", 60, 50, 50, 60, {}},
      {"not a number", nan, 0, 10, 10, {}},
  };
  for (const Case& c : cases) {
    PixelRect got = clip_to_screen(c.l, c.t, c.r, c.b, 384, 216);
    if (c.expected.empty()) {
      EXPECT_TRUE(got.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_EQ(got.w, c.expected.w) << c.what;
    EXPECT_EQ(got.h, c.expected.h) << c.what;
  }
}

class ClippingTest : public RenderFixture {
 protected:
  ClippingTest() {
    // 4 x 2 at 1 px per unit: top row red, red, green, green; bottom row red, red, green, blue.
    SpriteSheet s;
    s.name = "test/quarters";
    s.frame_width = 4;
    s.frame_height = 2;
    s.frame_count = 1;
    s.pixels_per_unit = 1;
    uint32_t r = 0xFFFF0000u, g = 0xFF00FF00u, b = 0xFF0000FFu;
    s.pixels = {r, r, g, g, r, r, g, b};
    world.service<SpriteLibrary>().add(s);
    sprite = world.service<SpriteLibrary>().get("test/quarters");
    GameObject* cam = world.create_object("Camera");
    camera = cam->add_component<Camera>();
    camera->size = 13.5f;  // 8 px per unit, centred on (0, 0)
    camera->background = {0, 0, 0, 1};
  }
  // Draws straight onto the display, as a widget or an emitter does inside a frame.
  template <class Draw>
  void draw_alone(Draw draw) {
    Display& d = renderer->display();
    RenderContext ctx;
    ctx.renderer = d.renderer();
    ctx.textures = &renderer->textures();
    ctx.surface = d.surface();
    ctx.width = d.logical_width();
    ctx.height = d.logical_height();
    d.begin_frame({0, 0, 0, 1});
    draw(ctx);
    d.end_frame(true);
  }
  SpriteRef sprite;
  Camera* camera = nullptr;
};

TEST_F(ClippingTest, PlainRectanglesAreClippedBeforeTheyAreFilled) {
  struct Case {
    const char* what;
    float x, y, w, h;
    uint32_t at_origin, at_centre, at_far_corner;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"covering the screen many times over", -1e12f, -1e12f, 2e12f, 2e12f, kWhite, kWhite, kWhite},
      {"from the centre to far past the corner", 192, 108, 1e12f, 1e12f, kBlack, kWhite, kWhite},
      {"far right of the screen", 1e12f, 0, 1e12f, 216, kBlack, kBlack, kBlack},
      {"far above the screen", 0, -1e12f, 384, 10, kBlack, kBlack, kBlack},
      {"endless", -inf, -inf, inf, inf, kBlack, kBlack, kBlack},
  };
  for (const Case& c : cases) {
    draw_alone([&](RenderContext& ctx) { fill_rect(ctx, c.x, c.y, c.w, c.h, {1, 1, 1, 1}); });
    EXPECT_EQ(pixel(0, 0), hex(c.at_origin)) << c.what;
    EXPECT_EQ(pixel(200, 120), hex(c.at_centre)) << c.what;
    EXPECT_EQ(pixel(383, 215), hex(c.at_far_corner)) << c.what;
  }
}

TEST_F(ClippingTest, AStretchedBarShowsOnlyItsVisibleStart) {
  // A HUD bar whose scale ran away: 100 million pixels wide from x = 6. The visible part is
  // the first sliver of the art's left column (red), from its own left edge to the screen's.
  draw_alone([&](RenderContext& ctx) { draw_sprite_rect(ctx, sprite, 6, 20, 1e8f, 6, {1, 1, 1, 1}); });
  EXPECT_EQ(pixel(5, 22), hex(kBlack));
  EXPECT_EQ(pixel(6, 22), hex(kRed));
  EXPECT_EQ(pixel(383, 22), hex(kRed));
  EXPECT_EQ(pixel(200, 26), hex(kBlack));
  // Cut in proportion: a rectangle twice the screen's width from its left edge shows the
  // art's first half (red) on screen, the second half (green) off it.
  draw_alone([&](RenderContext& ctx) { draw_sprite_rect(ctx, sprite, 0, 0, 768, 216, {1, 1, 1, 1}); });
  EXPECT_EQ(pixel(0, 50), hex(kRed));
  EXPECT_EQ(pixel(383, 50), hex(kRed));
  draw_alone([&](RenderContext& ctx) { draw_sprite_rect(ctx, sprite, -384, 0, 768, 216, {1, 1, 1, 1}); });
  EXPECT_EQ(pixel(0, 50), hex(kGreen));
  EXPECT_EQ(pixel(383, 200), hex(kBlue));
}

TEST_F(ClippingTest, AHugelyScaledWorldSpriteShowsTheTexelsAroundItsMiddle) {
  // Scaled ten million times and centred on the camera, the screen sees only the meeting
  // point of the art's two middle columns (red | green) and its two rows.
  GameObject* o = world.create_object("giant");
  o->add_component<SpriteRenderer>()->sprite = sprite;
  o->transform().set_local_scale({1e7f, 1e7f, 1});
  world.step_frame();
  EXPECT_EQ(pixel(10, 10), hex(kRed));
  EXPECT_EQ(pixel(373, 10), hex(kGreen));
  EXPECT_EQ(pixel(10, 205), hex(kRed));
  EXPECT_EQ(pixel(373, 205), hex(kGreen));
  // Moved so that the art's right edge sits in the middle of the screen: the last column
  // (green over blue) to its left, nothing to its right.
  o->transform().set_position({-2e7f, 0, 0});
  world.step_frame();
  EXPECT_EQ(pixel(150, 10), hex(kGreen));
  EXPECT_EQ(pixel(150, 205), hex(kBlue));
  EXPECT_EQ(pixel(230, 100), hex(kBlack));
  // A quarter turn counter-clockwise about the middle again: the art's right-hand columns
  // point up the screen and its top row to the left.
  o->transform().set_position({0, 0, 0});
  o->transform().set_euler_angles({0, 0, 90});
  world.step_frame();
  EXPECT_EQ(pixel(10, 10), hex(kGreen));
  EXPECT_EQ(pixel(373, 10), hex(kGreen));
  EXPECT_EQ(pixel(10, 205), hex(kRed));
  EXPECT_EQ(pixel(373, 205), hex(kRed));
  // Turned a little further, so that neither axis is the screen's: each of the four middle
  // texels still fills its own side of the turned axes.
  o->transform().set_euler_angles({0, 0, 100});
  world.step_frame();
  EXPECT_EQ(pixel(100, 50), hex(kGreen));
  EXPECT_EQ(pixel(300, 160), hex(kRed));
}

TEST_F(ClippingTest, AnUnknownSortingLayerIsReportedOncePerNameByThisRenderer) {
  LogCapture log;
  for (const char* name : {"a", "b"}) {
    auto* r = world.create_object(name)->add_component<SpriteRenderer>();
    r->sprite = sprite;
    r->sorting_layer = "Nowhere";
  }
  world.run_frames(3);
  EXPECT_EQ(log.count("Sorting layer: Nowhere not found"), 1);
  // The memory belongs to the render system, not to the process: a new presentation
  // reports the name again.
  World other;
  PresentationOptions options;
  options.headless = true;
  install_presentation(other, options);
  other.create_object("c")->add_component<SpriteRenderer>()->sorting_layer = "Nowhere";
  other.run_frames(2);
  EXPECT_EQ(log.count("Sorting layer: Nowhere not found"), 2);
}

}  // namespace
}  // namespace gc::testing
