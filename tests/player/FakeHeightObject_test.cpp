// A tossed object: its body rises and falls under gravity above the object, which slides over
// the ground; the body lands back at ground height and rests there instead of falling on.
#include "player/FakeHeightObject.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FakeHeight : public ::testing::Test {
 protected:
  FakeHeightObject& toss(gc::Vec2 ground_velocity, float vertical_velocity) {
    gc::GameObject* o = world.create_object("Tossed");
    gc::GameObject* body = world.create_object("Body", o);
    auto* h = o->add_component<FakeHeightObject>();
    h->trnsObject = o;
    h->trnsBody = body;
    h->Initialize(ground_velocity, vertical_velocity);
    return *h;
  }
  gc::World world;
};

TEST_F(FakeHeight, TheBodyRisesHalfASecondThenLandsAndRests) {
  FakeHeightObject& h = toss({2, 1}, 5);
  float top = 0, time_at_top = 0;
  for (int i = 1; i <= 120; ++i) {
    world.run_frames(1, kFrame);
    if (h.height() > top) {
      top = h.height();
      time_at_top = i * kFrame;
    }
    EXPECT_GE(h.height(), 0) << "never below the ground, frame " << i;
  }
  // v = 5 under g = -10: the top is 1.25 up after 0.5 s; the way down takes as long.
  EXPECT_NEAR(time_at_top, 0.5f, 2 * kFrame);
  EXPECT_NEAR(top, 1.25f, 0.1f);
  EXPECT_TRUE(h.isGrounded);
  EXPECT_FLOAT_EQ(h.height(), 0);
  EXPECT_FLOAT_EQ(h.verticalVelocity, 0);
  const gc::Vec3 rest = h.trnsObject->transform().position();
  // The slide lasted as long as the flight, about a second, and stopped with the landing.
  EXPECT_NEAR(rest.x, 2, 0.1f);
  EXPECT_NEAR(rest.y, 1, 0.05f);
  world.run_frames(60, kFrame);
  EXPECT_EQ(h.trnsObject->transform().position(), rest);
  EXPECT_FLOAT_EQ(h.height(), 0);
}

TEST_F(FakeHeight, GroundHeightIsWhereItLandsAndANewTossLiftsItAgain) {
  struct Case {
    float ground_height;
    float vertical_velocity;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 3}, Case{-0.5f, 1}}) {
    SCOPED_TRACE(c.ground_height);
    FakeHeightObject& h = toss({0, 0}, c.vertical_velocity);
    h.groundHeight = c.ground_height;
    world.run_frames(90, kFrame);
    EXPECT_TRUE(h.isGrounded);
    EXPECT_FLOAT_EQ(h.height(), c.ground_height);
    h.Initialize({0, 0}, 2);
    world.run_frames(6, kFrame);
    EXPECT_FALSE(h.isGrounded);
    EXPECT_GT(h.height(), c.ground_height);
  }
}

}  // namespace
