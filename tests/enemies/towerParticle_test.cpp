// The healing particle: it homes in on the boss, heals 100 on touching it (cut back to the
// maximum the next frame for a boss at full health), and vanishes once the boss has gone.
#include "enemies/towerParticle.hpp"

#include <gtest/gtest.h>

#include "boss_fixture.hpp"

namespace {

class TowerParticleTest : public boss_test::BossFixture {
 protected:
  towerParticle* release(gc::Vec2 at) {
    gc::GameObject* p = world.instantiate("enemies/bosses/heal_particle", {at.x, at.y, 0});
    return p->get_component<towerParticle>();
  }
  gc::Vec2 boss_at() const { return world.find_with_tag(tags::Boss)->transform().position().xy(); }
};

TEST_F(TowerParticleTest, HealsABossAtFullHealthAndTheBossCutsItBack) {
  load(2);
  wake();
  world.step_frame();
  EnemyHealth* health = boss_health();
  const float full = health->maxHealth;
  ASSERT_EQ(health->health, full);
  gc::Ref<towerParticle> p = release(boss_at() + gc::Vec2{0.1f, 0});
  world.step_frame();
  gc::Contact touch;
  touch.other = world.find_with_tag(tags::Boss);
  touch.other_tag = tags::Boss;
  p->on_trigger_begin(touch);
  EXPECT_EQ(health->health, full + towerParticle::kHeal) << "received in full";
  EXPECT_TRUE(health->changing);
  p->on_trigger_begin(touch);  // a second report of the same touch in the frame
  EXPECT_EQ(health->health, full + towerParticle::kHeal) << "once";
  world.step_frame();
  EXPECT_FALSE(p) << "used up";
  EXPECT_EQ(health->health, full) << "cut back to the maximum the next frame";
}

TEST_F(TowerParticleTest, HomesInOnTheBossAndHealsItOnArrival) {
  load(3);
  wake();
  world.step_frame();
  EnemyHealth* health = boss_health();
  health->health = 300;
  gc::Ref<towerParticle> p = release(boss_at() + gc::Vec2{6, -3});
  float before = gc::distance(p->transform().position().xy(), boss_at());
  world.run_frames(5);
  EXPECT_LT(gc::distance(p->transform().position().xy(), boss_at()), before - 0.5f);
  world.run_frames(60);
  EXPECT_FALSE(p);
  EXPECT_EQ(health->health, 400);
}

TEST_F(TowerParticleTest, VanishesOnceTheBossHasGone) {
  load(1);
  gc::Ref<towerParticle> flying = release({7, 3});
  world.step_frame();
  ASSERT_TRUE(flying);
  world.destroy(world.find_with_tag(tags::Boss)->parent());
  world.run_frames(2);
  EXPECT_FALSE(flying) << "nothing left to fly to";
  // And one released with no boss about goes at once.
  gc::Ref<towerParticle> late = release({0, 0});
  world.run_frames(2);
  EXPECT_FALSE(late);
}

}  // namespace
