// The healing towers: asleep until the boss gun is switched on, the charge of 4 to 6 whole
// seconds in ten pictures (0.9 itself is the first), the release at the release point and
// the next charge, nothing more from a tower that has been removed while its particles still
// heal, no blood, and the mend: once the boss and its gun are gone a tower stops charging.
#include "enemies/tower.hpp"

#include <gtest/gtest.h>

#include <set>

#include "boss_fixture.hpp"
#include "enemies/towerParticle.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

TEST(TowerStage, TheFirstBandThatHoldsTheRatioWins) {
  struct Case {
    float r;
    int stage;
  };
  const Case cases[] = {{1, 0},     {0.95f, 0}, {0.9f, 0},  {0.8999f, 1}, {0.8f, 1},    {0.75f, 2}, {0.5f, 4},
                        {0.45f, 5}, {0.1f, 8},  {0.05f, 9}, {0, 9},       {-0.01f, -1}, {1.01f, -1}};
  for (const Case& c : cases) EXPECT_EQ(tower::stage_for(c.r), c.stage) << c.r;
}

class TowerTest : public boss_test::BossFixture {};

TEST_F(TowerTest, AsleepUntilTheBossGunIsSwitchedOn) {
  load(1);
  std::vector<tower*> towers = world.find_components<tower>();
  ASSERT_EQ(towers.size(), 2u);
  world.step_frame();
  const float t = towers[0]->t;
  seconds(8);
  EXPECT_EQ(towers[0]->t, t) << "no charge before the dialogue";
  EXPECT_EQ(particles(), 0);
}

TEST_F(TowerTest, ChargesInTenPicturesAndReleasesAtItsPoint) {
  gc::random::seed(4);
  load(1);
  wake();
  tower* first = world.find_components<tower>()[0];
  world.step_frame();
  ASSERT_GE(first->t_max, 4);
  ASSERT_LE(first->t_max, 6);
  EXPECT_EQ(first->t_max, std::round(first->t_max)) << "whole seconds";
  auto* picture = first->get_component<gc::SpriteRenderer>();
  std::vector<int> shown;
  int released = 0;
  while (released == 0) {
    world.step_frame();
    int frame = picture->sprite.frame;
    if (shown.empty() || shown.back() != frame) shown.push_back(frame);
    released = particles();
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  towerParticle* p = world.find_components<towerParticle>()[0];
  gc::Vec3 release = first->spawnPoint->transform().position();
  EXPECT_LT(gc::distance(p->transform().position(), release), 0.3f) << "released at its point, flying off";
  EXPECT_GE(first->t, 3.9f) << "a new charge";
}

TEST_F(TowerTest, ARemovedTowerReleasesNothingMoreItsParticlesStillHeal) {
  gc::random::seed(9);
  load(1);
  wake();
  world.step_frame();
  std::vector<tower*> towers = world.find_components<tower>();
  // One charge almost done, the other far from it.
  towers[0]->t = 0.05f;
  towers[1]->t = towers[1]->t_max = 6;
  while (particles() == 0) world.step_frame();
  boss_health()->health = 100;
  // The tower is broken; it charges on while its trailing bar runs down, then it goes.
  EnemyHealth* tower_health = towers[0]->get_component<EnemyHealth>();
  tower_health->GiveDamage(1000, 0);
  EXPECT_EQ(bled(), 0) << "stone does not bleed";
  while (!world.find_components<tower>().empty() && world.find_components<tower>().size() == 2) world.step_frame();
  ASSERT_EQ(world.find_components<tower>().size(), 1u);
  // The particle in flight still reaches the boss.
  seconds(2);
  EXPECT_EQ(particles(), 0);
  EXPECT_EQ(boss_health()->health, 200);
  // The other one has not released yet, and the removed one never will.
  seconds(3);
  EXPECT_EQ(particles(), 0);
}

TEST_F(TowerTest, OnceTheBossHasGoneTowersStopCharging) {
  load(1);
  wake();
  seconds(1);
  std::vector<tower*> towers = world.find_components<tower>();
  boss_health()->GiveDamage(100000, 0);
  while (world.find_with_tag(tags::Boss)) world.step_frame();
  world.step_frame();
  const float t0 = towers[0]->t, t1 = towers[1]->t;
  seconds(7);
  EXPECT_EQ(towers[0]->t, t0);
  EXPECT_EQ(towers[1]->t, t1);
  EXPECT_EQ(particles(), 0) << "nothing released for a boss that is not there";
}

}  // namespace
