// The blast's fire and smoke go 2 s of game time after they start: not before, held by a pause,
// and at once when an event calls dest.
#include "props/ParticleDamasge.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ParticleDamasgeTest, RemovesItsObjectTwoSecondsOfGameTimeAfterItStarts) {
  struct Case {
    const char* what;
    int paused_frames;  // frames at time scale 0, half a second in
  };
  for (const Case& c : {Case{"no pause", 0}, Case{"a pause of three seconds", 180}}) {
    SCOPED_TRACE(c.what);
    gc::World world;
    gc::GameObject* o = world.create_object("Fire");
    gc::GameObject* child = world.create_object("Smoke");
    child->set_parent(o);
    o->add_component<ParticleDamasge>();
    gc::Ref<gc::GameObject> fire = o, smoke = child;
    world.run_frames(30, kFrame);
    world.time().time_scale = 0;
    world.run_frames(c.paused_frames, kFrame);
    world.time().time_scale = 1;
    world.run_frames(88, kFrame);  // just short of two seconds of game time since the start hook
    EXPECT_TRUE(fire && !fire->destroy_pending());
    world.run_frames(4, kFrame);
    EXPECT_FALSE(fire);
    EXPECT_FALSE(smoke) << "with everything under it";
  }
}

TEST(ParticleDamasgeTest, DestRemovesItAtOnce) {
  gc::World world;
  gc::GameObject* o = world.create_object("Fire");
  auto* p = o->add_component<ParticleDamasge>();
  gc::Ref<gc::GameObject> fire = o;
  world.run_frames(2, kFrame);
  p->dest();
  world.run_frames(1, kFrame);
  EXPECT_FALSE(fire);
}

}  // namespace
