// The avatar's effects: a footprint under the walking avatar at most once a second of game
// time, and one shell casing per shot thrown roughly square to the line from the world
// origin to the muzzle point, turned the other way left of the origin.
#include "player/particles.hpp"

#include <gtest/gtest.h>

#include "avatar_fixture.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/quad_batch.hpp"
#include "props/FootprintParticleSystemHandler.hpp"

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
  // At the origin there is no line to turn off: the casing goes off "up" turned, not nowhere.
  gc::Vec2 d = particles::casing_direction({0, 0, 0}, 90);
  EXPECT_NEAR(d.x, -1, 1e-5f);
  EXPECT_NEAR(d.y, 0, 1e-5f);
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

class FootprintCadence : public player_test::AvatarFixture {
 protected:
  void SetUp() override {
    AvatarFixture::SetUp();
    gc::GameObject* trail = world.create_object("Footprints");
    footprints = trail->add_component<gc::QuadBatch>();
    trail->add_component<FootprintParticleSystemHandler>();
    avatar = &make_avatar();
    effects = world.create_object("MeshParticle")->add_component<particles>();
  }
  gc::QuadBatch* footprints = nullptr;
  player* avatar = nullptr;
  particles* effects = nullptr;
};

TEST_F(FootprintCadence, WalkingStampsOneFootprintASecondUnderTheAvatar) {
  input->press_key(gc::Key::D);
  std::vector<float> stamped_at, avatar_x;
  for (int i = 0; i < 210; ++i) {  // 3.5 s of 1/60 s frames
    const int before = footprints->quads_added();
    frame();
    if (footprints->quads_added() > before) {
      stamped_at.push_back(static_cast<float>(world.time().time));
      avatar_x.push_back(avatar->transform().position().x);
    }
  }
  ASSERT_EQ(stamped_at.size(), 4u);
  for (size_t i = 0; i < stamped_at.size(); ++i) {
    const gc::QuadSpec* q = footprints->quad(static_cast<int>(i));
    ASSERT_NE(q, nullptr);
    EXPECT_NEAR(q->position.x, avatar_x[i], 0.1f) << "under the avatar";
    EXPECT_NEAR(q->position.y, avatar->transform().position().y - 1, 1e-4f) << "one unit below its origin";
    EXPECT_FLOAT_EQ(q->rotation, 45);
    if (i > 0) {
      EXPECT_NEAR(stamped_at[i] - stamped_at[i - 1], 1, 0.05f);
    }
  }
  EXPECT_LT(stamped_at[0], 0.1f) << "the first is due at once";
  EXPECT_EQ(effects->player.get(), &avatar->game_object());
  EXPECT_TRUE(effects->game_object().keep_alive());
}

TEST_F(FootprintCadence, StandingOrPausedStampsNothing) {
  frame(120);
  EXPECT_EQ(footprints->quads_added(), 0) << "standing still";
  input->press_key(gc::Key::D);
  frame(10);
  ASSERT_EQ(footprints->quads_added(), 1);
  world.time().time_scale = 0;  // a pause: game time stands still
  frame(180);
  EXPECT_EQ(footprints->quads_added(), 1) << "paused";
  world.time().time_scale = 1;
  frame(60);
  EXPECT_EQ(footprints->quads_added(), 2) << "one more second of walking";
}

}  // namespace
