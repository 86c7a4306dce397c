// The avatar against the physics world and the sound registry: dashing around walls, walking
// into walls, the death blast on nearby enemies and the hurt sound.
#include "audio/AudioManager.hpp"
#include "avatar_fixture.hpp"
#include "enemies/EnemyHealth.hpp"

namespace player_test {
namespace {

class PlayerWorldTest : public AvatarFixture {
 protected:
  player& walking_avatar(std::vector<gc::Key> keys) {
    player& a = make_avatar();
    a.pfDashEffect = gc::TemplateRef{"test_dash_fx", &world.assets().template_blueprint("test_dash_fx")};
    frame();
    for (gc::Key k : keys) input->press_key(k);
    frame(2);
    EXPECT_TRUE(a.isMoving);
    return a;
  }
};

TEST_F(PlayerWorldTest, DiagonalDashIntoAWallSlidesAlongX) {
  box("wall", {1.6f, 1.6f}, {1, 1});
  player& a = walking_avatar({gc::Key::D, gc::Key::W});
  gc::Vec3 before = a.transform().position();
  tap_next_frame(gc::Key::Space);
  frame();
  gc::Vec3 after = a.transform().position();
  EXPECT_NEAR(after.x - before.x, 1.5f + a.speed * 0.02f, 0.1f);  // the blink plus this frame's walk
  EXPECT_NEAR(after.y - before.y, 0, 0.1f);
  EXPECT_TRUE(a.isLoading);
  gc::GameObject* fx = world.find_by_name("dash_fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform().position().x, before.x, 0.1f);  // where the blink started
  EXPECT_NEAR(fx->transform().euler_angles().z, 0, 1e-3);
  EXPECT_EQ(fx->transform().local_scale(), (gc::Vec3{0.5f, 1, 1}));
}

TEST_F(PlayerWorldTest, DashEffectTurnsToTheDirectionTaken) {
  player& a = walking_avatar({gc::Key::A, gc::Key::S});
  a.DashButton();
  EXPECT_EQ(a.movement, (gc::Vec2{-0.70710677f, -0.70710677f}));
  gc::GameObject* fx = world.find_by_name("dash_fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->transform().euler_angles().z, 225, 1e-2);
}

TEST_F(PlayerWorldTest, BlockedEverywhereChangesNothing) {
  box("wall", {1.6f, 1.6f}, {1, 1});
  box("wall_door", {2, 0}, {0.5f, 0.5f});
  box("up_door", {0, 2}, {0.5f, 0.5f});
  player& a = walking_avatar({gc::Key::D, gc::Key::W});
  gc::Vec3 before = a.transform().position();
  float timer = a.timer;
  a.DashButton();
  EXPECT_EQ(a.transform().position(), before);
  EXPECT_FALSE(a.isLoading);
  EXPECT_FLOAT_EQ(a.timer, timer);
  EXPECT_EQ(world.find_by_name("dash_fx"), nullptr);
}

TEST_F(PlayerWorldTest, NonBlockingTagsLetTheDashThrough) {
  box("enemy", {1, 0}, {0.5f, 0.5f});
  box("door", {2, 0}, {0.5f, 0.5f});
  player& a = walking_avatar({gc::Key::D});
  gc::Vec3 before = a.transform().position();
  a.DashButton();
  EXPECT_NEAR(a.transform().position().x - before.x, 1.5f, 1e-4);
}

TEST_F(PlayerWorldTest, WallsStopWalking) {
  box("wall", {1.5f, 0}, {1, 4});
  player& a = walking_avatar({gc::Key::D});
  frame(120);
  EXPECT_LT(a.transform().position().x, 1.0f - 0.3f + 0.05f);
}

TEST_F(PlayerWorldTest, DeathBlastKillsEnemiesNearTheBody) {
  player& a = make_avatar();
  a.whatIsEnemies = gc::LayerMask::named({"Enemy"});
  // Handles that know when the world has freed their enemy: a killed enemy is destroyed.
  auto enemy_at = [&](gc::Vec2 at, const std::string& layer) {
    gc::GameObject* o = box("enemy", at, {0.5f, 0.5f}, layer);
    return gc::Ref<EnemyHealth>(o->add_component<EnemyHealth>());
  };
  gc::Ref<EnemyHealth> close = enemy_at({3, 0}, "Enemy");
  gc::Ref<EnemyHealth> far = enemy_at({6, 0}, "Enemy");
  gc::Ref<EnemyHealth> other_layer = enemy_at({2, 0}, "Default");
  // A body outside the circle whose sight trigger reaches into it is not hit through the trigger.
  gc::Ref<EnemyHealth> watcher = enemy_at({-6, 0}, "Enemy");
  gc::GameObject* sight = world.create_object("sight", &watcher->game_object());
  sight->set_layer(world.layer_index("Enemy"));
  sight->transform().set_position({-3, 0, 0});
  auto* cone = sight->add_component<gc::CircleCollider>();
  cone->set_radius(1);
  cone->set_trigger(true);
  frame();
  a.health = 0;
  frame();
  EXPECT_FALSE(close) << "the enemy next to the body is killed and gone";
  for (const gc::Ref<EnemyHealth>& spared : {far, other_layer, watcher}) {
    ASSERT_TRUE(spared);
    EXPECT_FALSE(spared->isPlaying) << spared->game_object().transform().position().x;
  }
}

TEST_F(PlayerWorldTest, HurtSoundOnlyForAHitThatLands) {
  world.create_object("Sounds")->add_component<AudioManager>();  // an empty registry
  player& a = make_avatar();
  frame();
  gc::LogCapture log;
  a.dealDamage(10);
  EXPECT_EQ(log.count("Sound: enemy_die1 not found") + log.count("Sound: enemy_die2 not found"), 1);
  log.clear();
  a.health = 0;
  a.dealDamage(10);  // no hurt sound on a body at 0: the death sound instead
  EXPECT_EQ(log.count("Sound: enemy_die"), 0);
  EXPECT_EQ(log.count("Sound: player_die not found"), 1);
}

}  // namespace
}  // namespace player_test
