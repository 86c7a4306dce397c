// The falling bar piece: it waits, falls 100 canvas pixels a second, fades 5 alpha a second
// once its fade timer is out, and removes itself at alpha 0.
#include "enemies/HealthBarCutFallDown.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"

namespace {

TEST(HealthBarCutFallDownTest, WaitsFallsFadesAndGoes) {
  constexpr float kFrame = 0.125f;  // exact in binary, like the timers below
  gc::World world;
  gc::GameObject* o = world.create_object("Piece");
  o->transform().set_local_position({10, 20, 0});
  auto* image = o->add_component<gc::Image>();
  image->color = {1, 0.5f, 0, 0.75f};
  auto* piece = o->add_component<HealthBarCutFallDown>();
  EXPECT_EQ(piece->color, image->color) << "the colour is the image's";
  piece->fallDownTimer = 0.5f;
  piece->fadeTimer = 0.25f;
  gc::Ref<gc::GameObject> handle = o;

  world.run_frames(4, kFrame);  // the wait is down to 0, not below it
  EXPECT_FLOAT_EQ(o->transform().local_position().y, 20);
  world.run_frames(1, kFrame);
  EXPECT_FLOAT_EQ(o->transform().local_position().y, 7.5f) << "100 x 0.125 down";
  EXPECT_FLOAT_EQ(o->transform().local_position().x, 10);
  world.run_frames(1, kFrame);  // the fade timer reaches 0
  EXPECT_FLOAT_EQ(image->color.a, 0.75f);
  world.run_frames(1, kFrame);
  EXPECT_FLOAT_EQ(o->transform().local_position().y, -17.5f);
  EXPECT_FLOAT_EQ(image->color.a, 0.125f) << "5 x 0.125 faded";
  EXPECT_FLOAT_EQ(image->color.r, 1);
  ASSERT_TRUE(handle);
  world.run_frames(1, kFrame);
  EXPECT_FALSE(handle) << "gone at alpha 0";
}

}  // namespace
