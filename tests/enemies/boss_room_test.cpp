// A chapter's boss fight from start to end in its room: the boss asleep with its towers
// quiet, woken as its character's last words wake it, the towers healing it until they are
// broken, the boss killed, and the chapter's disc where it fell.
#include <gtest/gtest.h>

#include "boss_fixture.hpp"
#include "enemies/tower.hpp"
#include "items/inventory_object.hpp"

namespace {

class BossRoomTest : public boss_test::BossFixture {};

TEST_F(BossRoomTest, EveryChapterHasABossWithTwoToFourTowersAndItsDisc) {
  for (int chapter = 1; chapter <= 7; ++chapter) {
    SCOPED_TRACE(chapter);
    world.load_scene_now("roomEnd");  // replaces the last chapter's room
    for (chapterScript* banner : world.find_components<chapterScript>()) world.destroy(&banner->game_object());
    world.step_frame();
    load(chapter);
    gc::GameObject* boss = world.find_with_tag(tags::Boss);
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->get_component<EnemyHealth>()->enabled()) << "asleep";
    EXPECT_FALSE(boss->get_component<BossMovement>()->enabled());
    EXPECT_FALSE(world.find_with_tag(tags::BossGun)->get_component<enemy_gun_face>()->enabled());
    EXPECT_GE(boss->get_component<BossMovement>()->movePoints.size(), 3u);
    const size_t towers = world.find_components<tower>().size();
    EXPECT_GE(towers, 2u);
    EXPECT_LE(towers, 4u);
    for (tower* t : world.find_components<tower>()) EXPECT_EQ(t->towerSprites.size(), 10u);
    EXPECT_EQ(boss->get_component<EnemyHealth>()->drop.name, "items/world/disc_" + std::to_string(chapter));
  }
}

TEST_F(BossRoomTest, WokenTheBossFightsIsHealedAndDropsTheDiscWhenKilled) {
  gc::random::seed(21);
  load(4);
  gc::GameObject* boss = world.find_with_tag(tags::Boss);
  const gc::Vec2 slept_at = boss->transform().position().xy();
  seconds(3);
  EXPECT_EQ(boss->transform().position().xy(), slept_at) << "a sleeping boss stands";
  wake();
  seconds(1);
  EXPECT_NE(boss->transform().position().xy(), slept_at) << "awake, it walks its loop";

  // Hurt, the towers heal it.
  EnemyHealth* health = boss_health();
  health->GiveDamage(400, 0);
  const float hurt = health->health;
  seconds(7);
  EXPECT_GT(health->health, hurt) << "a tower's particle healed it";

  // The towers broken, nothing heals it any more.
  for (tower* t : world.find_components<tower>()) t->get_component<EnemyHealth>()->GiveDamage(1000, 0);
  seconds(3);
  EXPECT_TRUE(world.find_components<tower>().empty());
  seconds(2);  // what was still flying has landed
  const float left = health->health;
  seconds(7);
  EXPECT_EQ(health->health, left);

  // Killed, it drops the chapter's disc where it fell, and nothing else lies about.
  EXPECT_TRUE(world.find_components<inventory_object>().empty());
  health->GiveDamage(100000, 0);
  gc::Ref<gc::GameObject> dying = boss;
  gc::Vec3 fell_at;
  for (int frame = 0; frame < 300 && dying; ++frame) {
    fell_at = dying->transform().position();  // it walks on until its bar has run down
    world.step_frame();
  }
  EXPECT_FALSE(world.find_with_tag(tags::Boss));
  std::vector<inventory_object*> discs = world.find_components<inventory_object>();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0]->backpack_template.name, "items/backpack/disc_4");
  EXPECT_LT(gc::distance(discs[0]->transform().position(), fell_at), 0.5f);
  EXPECT_EQ(particles(), 0);
}

}  // namespace
