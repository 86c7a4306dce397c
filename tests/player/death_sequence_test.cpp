// The death sequence end to end with the game's own templates: the avatar dies, the weapon
// drops, nearby enemies fall, the run is banked once and the summary reads "YOU DIED!" with
// the run's experience and time; a revive brings the avatar back.
#include <gtest/gtest.h>

#include "audio/AudioManager.hpp"
#include "common/platform_links.hpp"
#include "enemies/EnemyHealth.hpp"
#include "flow/Timer.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "weapons/guns.hpp"

namespace {

TEST(DeathSequenceTest, DiesOnceShowsTheSummaryAndRevives) {
  gc::World world;
  world.assets().set_roots({GATECRAWL_TEST_DIR "/player/fixtures", gc::AssetStore::default_root()});
  gc::install_input(world, {});
  gc::install_physics(world);
  gc::settings().set_float("player_exp", 40);
  world.load_scene_now("test_death_run");
  auto* avatar = world.find_component<player>();
  auto* summary = world.find_component<SummaryUI>();
  auto* timer = world.find_component<Timer>();
  auto* weapons = world.find_component<guns>();
  // A handle that knows when the world has freed the guard: a killed enemy is destroyed.
  gc::Ref<EnemyHealth> guard = world.find_component<EnemyHealth>();
  ASSERT_TRUE(avatar && summary && timer && weapons && guard);
  // The avatar carries its weapon manager; it dies holding the shotgun.
  weapons->prev_gun = 3;
  weapons->actual_gun = 2;
  EXPECT_FALSE(summary->get_component<gc::Canvas>()->enabled());

  summary->num = 1;  // a chapter's run, which the summary times
  avatar->isExping = true;
  avatar->exp = 7.5f;
  world.run_frames(300);  // five seconds of run time
  ASSERT_TRUE(guard) << "alive until the player dies";
  avatar->dealDamage(150);
  world.step_frame();
  EXPECT_TRUE(avatar->isDying);
  EXPECT_EQ(weapons->actual_gun, -1);
  EXPECT_FALSE(weapons->canShoot);
  EXPECT_FALSE(guard) << "the guard next to the body is killed and gone";
  EXPECT_FALSE(timer->isCounting);
  EXPECT_TRUE(summary->get_component<gc::Canvas>()->enabled());
  EXPECT_EQ(summary->header->text, "YOU DIED!");
  EXPECT_EQ(summary->summary_text->text, "EXP: +8\nTIME: 00:00:05");
  EXPECT_FLOAT_EQ(gc::settings().get_float("player_exp", 0), 47.5f);
  EXPECT_FLOAT_EQ(avatar->player_animator->get_float("die"), 1);

  // The body takes more hits and frames pass: the run is not paid out again.
  avatar->dealDamage(5);
  world.run_frames(30);
  EXPECT_FLOAT_EQ(gc::settings().get_float("player_exp", 0), 47.5f);

  avatar->Revive();
  world.run_frames(2);
  EXPECT_TRUE(weapons->canShoot);  // it can fight again
  EXPECT_FALSE(avatar->isPaused);
  EXPECT_TRUE(timer->isCounting);
  EXPECT_FLOAT_EQ(avatar->health, avatar->maxHealth);
  EXPECT_EQ(avatar->player_animator->current_state(), "idle");
}

}  // namespace
