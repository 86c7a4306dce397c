// The avatar's shell casings: one per call, thrown roughly square to the line from the world
// origin to the muzzle point, turned the other way left of the origin.
#include "player/particles.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/particle_emitter.hpp"

namespace {

struct CasingCase {
  gc::Vec3 point;
  float turn;
  float expected_angle;  // signed, from the origin-to-point direction to the casing's
};

TEST(ParticlesTest, ACasingTurnsOffTheOriginLineMirroredOnTheLeft) {
  const CasingCase cases[] = {
      {{3, 4, 0}, 85, 85},
      {{3, 4, 0}, 95, 95},
      {{-3, 4, 0}, 85, -85},
      {{-3, 4, 0}, 95, -95},
  };
  for (const CasingCase& c : cases) {
    gc::Vec2 d = particles::casing_direction(c.point, c.turn);
    EXPECT_NEAR(gc::signed_angle(c.point.xy(), d), c.expected_angle, 1e-3f) << c.point.x << " " << c.turn;
    EXPECT_NEAR(d.length(), 1, 1e-5f);
  }
}

TEST(ParticlesTest, EachShotEjectsOneCasing) {
  gc::World world;
  gc::GameObject* o = world.create_object("Effects");
  auto* casings = o->add_component<gc::ShellCasings>();
  auto* effects = o->add_component<particles>();
  effects->CharacterAimHandler_OnShoot({3, 4, 0});
  EXPECT_EQ(casings->particle_count(), 1u);
  effects->CharacterAimHandler_OnShoot({-3, 4, 0});
  EXPECT_EQ(casings->particle_count(), 2u);
}

}  // namespace
