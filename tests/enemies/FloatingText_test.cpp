// The damage number: nudged at most half a unit each way from where it was put, once, and
// gone after its time.
#include "enemies/FloatingText.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

TEST(FloatingTextTest, NudgedOnceWithinHalfAUnitAndRemovedAfterItsTime) {
  gc::World world;
  gc::GameObject* holder = world.create_object("Holder");
  holder->transform().set_position({5, 5, 0});
  bool left = false, right = false;
  for (int i = 0; i < 40; ++i) {
    gc::Ref<gc::GameObject> number = world.create_object("Number", holder);
    number->transform().set_local_position({0, 1, 0});
    auto* text = number->add_component<FloatingText>();
    text->DestroyTime = 0.5f;
    world.step_frame();
    const gc::Vec3 at = number->transform().local_position();
    EXPECT_EQ(at, gc::Vec3(0, 1, 0) + text->Offset);
    EXPECT_LE(std::abs(text->Offset.x), 0.5f);
    EXPECT_LE(std::abs(text->Offset.y), 0.5f);
    EXPECT_EQ(text->Offset.z, 0);
    left = left || text->Offset.x < -0.25f;
    right = right || text->Offset.x > 0.25f;
    world.run_frames(20);
    EXPECT_EQ(number->transform().local_position(), at) << "the nudge is made once";
    world.run_frames(12);  // 0.55 s in all
    EXPECT_FALSE(number) << "gone after DestroyTime";
  }
  EXPECT_TRUE(left && right);
}

}  // namespace
