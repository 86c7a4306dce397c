// The avatar component in a headless world: creation from the store, the per-frame order,
// damage, death and revive, the bars, the labels and the keyboard movement.
#include "player/player.hpp"

#include <cmath>

#include "avatar_fixture.hpp"

namespace player_test {
namespace {

using PlayerTest = AvatarFixture;

TEST_F(PlayerTest, CreationReadsTheStore) {
  store().set_float("player_exp", 250.4f);
  store().set_float("health", 120);
  store().set_float("shield", 30);
  store().set_float("dash", 0.5f);
  player& a = make_avatar();
  EXPECT_FLOAT_EQ(a.wholeExp, 250.4f);
  EXPECT_FLOAT_EQ(a.maxHealth, 120);
  EXPECT_FLOAT_EQ(a.health, 120);
  EXPECT_FLOAT_EQ(a.shield, 30);
  // The dash skill halves the default cooldown; the first dash is ready at once.
  EXPECT_FLOAT_EQ(a.timeToNextDash, 5);
  EXPECT_FLOAT_EQ(a.timer, 5);
  EXPECT_TRUE(a.healthChange);
  EXPECT_TRUE(a.shieldChange);
  EXPECT_TRUE(a.game_object().keep_alive());
}

TEST_F(PlayerTest, ImpossibleStoredValuesFallBackWithAWarning) {
  store().set_float("health", -5);
  store().set_float("shield", -1);
  store().set_float("dash", 1.5f);
  gc::LogCapture log;
  player& a = make_avatar();
  EXPECT_FLOAT_EQ(a.maxHealth, 100);
  EXPECT_FLOAT_EQ(a.health, 100);
  EXPECT_FLOAT_EQ(a.shield, 0);
  EXPECT_FLOAT_EQ(a.timeToNextDash, 10);
  EXPECT_EQ(log.count("settings: stored \"health\" = -5 is not usable"), 1);
  EXPECT_EQ(log.count("settings: stored \"shield\" = -1 is not usable"), 1);
  EXPECT_EQ(log.count("settings: stored \"dash\" = 1.5 is not usable"), 1);
  // Read again by every skill purchase: no second line for the same key.
  a.Check();
  EXPECT_EQ(log.count("settings: stored \"health\""), 1);
  EXPECT_EQ(log.count("settings: stored \"shield\""), 1);
  // A zero maximum shield set in the scene shows an empty bar, not a broken one.
  a.maxShield = 0;
  frame(5);
  EXPECT_TRUE(std::isfinite(shield_bar->transform().local_scale().x));
  EXPECT_LT(shield_bar->transform().local_scale().x, 1);
}

TEST_F(PlayerTest, DefaultsWithoutStoredValues) {
  player& a = make_avatar();
  EXPECT_FLOAT_EQ(a.maxHealth, 100);
  EXPECT_FLOAT_EQ(a.shield, 0);
  EXPECT_FLOAT_EQ(a.timeToNextDash, 10);
  frame();
  EXPECT_EQ(label(exp_text), "EXP: 0");
  EXPECT_EQ(label(health_text), "100");
}

TEST_F(PlayerTest, HitsComeOffShieldThenHealth) {
  player& a = make_avatar();
  frame();  // a frame time for the bar steps
  a.shield = 20;
  a.healthChange = a.shieldChange = false;
  a.dealDamage(10);
  EXPECT_FLOAT_EQ(a.shield, 10);
  EXPECT_FLOAT_EQ(a.health, 100);
  EXPECT_TRUE(a.shieldChange);
  // The hit runs one health-bar step at once; a full bar clears its flag in that step.
  EXPECT_FALSE(a.healthChange);
  a.dealDamage(30);
  EXPECT_FLOAT_EQ(a.shield, 0);
  EXPECT_FLOAT_EQ(a.health, 80);
  EXPECT_TRUE(a.healthChange);
  EXPECT_TRUE(a.shieldChange);
  // The health label is refreshed by the hit itself.
  EXPECT_EQ(label(health_text), "80");
}

TEST_F(PlayerTest, LethalHitDiesOnTheNextFrameAndBanksOnce) {
  store().set_float("player_exp", 100);
  player& a = make_avatar();
  frame();
  summary->num = 1;  // a chapter's run, which the summary times
  a.isExping = true;
  a.exp = 12.5f;
  timer->currentTime = 65;
  a.health = 5;
  a.dealDamage(50);
  EXPECT_FLOAT_EQ(a.health, 0);
  EXPECT_FALSE(a.isDying) << "the hit itself does not run the death";
  frame();
  EXPECT_TRUE(a.isDying);
  EXPECT_TRUE(a.isPaused);
  EXPECT_FALSE(weapons->canShoot);
  EXPECT_FALSE(timer->isCounting);
  EXPECT_FLOAT_EQ(animator->get_float("die"), 1);
  EXPECT_FLOAT_EQ(store().get_float("player_exp", 0), 112.5f);
  EXPECT_EQ(summary->header->text, "YOU DIED!");
  EXPECT_EQ(summary->summary_text->text, "EXP: +12\nTIME: 00:01:05");
  // Further hits on the body and further frames do not pay the run out again.
  a.dealDamage(1);
  a.dealDamage(1);
  frame(3);
  EXPECT_FLOAT_EQ(store().get_float("player_exp", 0), 112.5f);
  EXPECT_FLOAT_EQ(a.health, 0);
}

TEST_F(PlayerTest, HitOnABodyAlreadyAtZeroStartsTheDeath) {
  player& a = make_avatar();
  a.exp = 3;
  a.health = 0;  // set by something other than a hit, before the frame check
  a.dealDamage(1);
  EXPECT_TRUE(a.isDying);
  EXPECT_FLOAT_EQ(a.health, 0);
  EXPECT_FLOAT_EQ(store().get_float("player_exp", 0), 3);
}

TEST_F(PlayerTest, ReviveAndReturnToHubReArmTheDeath) {
  player& a = make_avatar();
  a.exp = 10;
  a.health = 0;
  frame();
  ASSERT_TRUE(a.isDying);
  a.Revive();
  EXPECT_FALSE(a.isDying);
  EXPECT_FALSE(a.isPaused);
  EXPECT_TRUE(timer->isCounting);
  EXPECT_FLOAT_EQ(a.health, 100);
  EXPECT_FLOAT_EQ(animator->get_float("die"), 0);
  // A second death of the same avatar runs the sequence again, without waiting for a hit; the
  // revived run pays in only what it earned since the first death.
  a.exp = 14;
  a.dealDamage(200);
  frame();
  EXPECT_TRUE(a.isDying);
  EXPECT_FLOAT_EQ(store().get_float("player_exp", 0), 14);
  // Restored health (the summary's way back to the hub) re-arms the death once more.
  a.health = 100;
  frame();
  EXPECT_FALSE(a.isDying);
  a.health = 0;
  frame();
  EXPECT_TRUE(a.isDying);
  EXPECT_FLOAT_EQ(store().get_float("player_exp", 0), 14);
}

TEST_F(PlayerTest, HealthAboveMaximumIsClampedAtTheNextFrame) {
  player& a = make_avatar();
  a.health = 150;  // a potion
  frame();
  EXPECT_FLOAT_EQ(a.health, 100);
}

TEST_F(PlayerTest, HealthBarFlagClearsOnlyAtFullHealth) {
  player& a = make_avatar();
  a.health = 60;
  for (int i = 0; i < 120; ++i) {
    frame();
    ASSERT_TRUE(a.healthChange);
  }
  EXPECT_NEAR(health_bar->transform().local_scale().x, 0.6f, 1e-3);
  a.health = 100;
  int frames = 0;
  while (a.healthChange && frames < 600) frame(), ++frames;
  EXPECT_FALSE(a.healthChange);
  EXPECT_NEAR(health_bar->transform().local_scale().x, 1, 1e-3);
}

TEST_F(PlayerTest, CheckRereadsHealthAndShieldButNotTheDash) {
  player& a = make_avatar();
  a.health = 10;
  store().set_float("health", 140);
  store().set_float("shield", 25);
  store().set_float("dash", 0.5f);
  a.healthChange = a.shieldChange = false;
  a.Check();
  EXPECT_FLOAT_EQ(a.health, 140);
  EXPECT_FLOAT_EQ(a.maxHealth, 140);
  EXPECT_FLOAT_EQ(a.shield, 25);
  EXPECT_TRUE(a.healthChange && a.shieldChange);
  EXPECT_FLOAT_EQ(a.timeToNextDash, 10);
}

TEST_F(PlayerTest, HugeVitalsShowSaturatedLabelsAndFullBars) {
  player& a = make_avatar();
  frame();
  struct Case {
    float value;
    const char* shown;
  };
  for (Case c : {Case{1e9f, "1000000000"}, Case{3e9f, "2147483647"}, Case{3.4e38f, "2147483647"}}) {
    a.maxHealth = a.health = c.value;
    a.shield = c.value;
    a.healthChange = a.shieldChange = true;
    frame(30);
    EXPECT_EQ(label(health_text), c.shown) << c.value;
    EXPECT_EQ(label(shield_text), c.shown) << c.value;
    // Over its maximum of 100 the shield bar is full, never wider than its frame.
    EXPECT_LE(shield_bar->transform().local_scale().x, 1.0f) << c.value;
    EXPECT_GT(shield_bar->transform().local_scale().x, 0.99f) << c.value;
    EXPECT_LE(health_bar->transform().local_scale().x, 1.0f) << c.value;
  }
}

TEST_F(PlayerTest, ExpLabelFollowsTheRunOrTheBank) {
  store().set_float("player_exp", 250.4f);
  player& a = make_avatar();
  frame();
  EXPECT_EQ(label(exp_text), "EXP: 250");
  a.isExping = true;
  a.exp = 12.6f;
  frame();
  EXPECT_EQ(label(exp_text), "EXP: +13");
  // The bank is re-read every frame.
  store().set_float("player_exp", 7);
  a.isExping = false;
  frame();
  EXPECT_FLOAT_EQ(a.wholeExp, 7);
  EXPECT_EQ(label(exp_text), "EXP: 7");
}

TEST_F(PlayerTest, KeyboardMovementIsRawAndUnnormalised) {
  player& a = make_avatar();
  struct Case {
    std::vector<gc::Key> keys;
    gc::Vec2 movement;
    int order;
  };
  const std::vector<Case> cases{{{gc::Key::A, gc::Key::W}, {-1, 1}, 3},
                                {{gc::Key::D, gc::Key::W}, {1, 1}, 5},
                                {{gc::Key::S}, {0, -1}, 5},
                                {{}, {0, 0}, 5}};
  for (const Case& c : cases) {
    for (gc::Key k : c.keys) input->press_key(k);
    gc::Vec3 before = a.transform().position();
    frame(6);  // 0.1 s: five physics steps
    EXPECT_EQ(a.movement, c.movement);
    EXPECT_EQ(platform_links::sorting_order(gun_sprite), c.order);
    gc::Vec3 moved = a.transform().position() - before;
    // speed 4 for 0.1 s on each axis, so a diagonal covers sqrt(2) times the distance.
    EXPECT_NEAR(moved.x, c.movement.x * 0.4f, 0.09f);
    EXPECT_NEAR(moved.y, c.movement.y * 0.4f, 0.09f);
    for (gc::Key k : c.keys) input->release_key(k);
  }
}

TEST_F(PlayerTest, PausedAvatarIgnoresInput) {
  player& a = make_avatar();
  a.isPaused = true;
  input->press_key(gc::Key::D);
  gc::Vec3 before = a.transform().position();
  frame(6);
  EXPECT_EQ(a.movement, (gc::Vec2{0, 0}));
  EXPECT_EQ(a.transform().position(), before);
  EXPECT_FALSE(a.isMoving);
}

TEST_F(PlayerTest, IsMovingOnlyInFramesWithAPhysicsStep) {
  player& a = make_avatar();
  input->press_key(gc::Key::D);
  // 1/60 s frames: a physics step (0.02 s) falls in five frames out of six.
  int moving = 0, still = 0;
  for (int i = 0; i < 12; ++i) {
    frame();
    (a.isMoving ? moving : still)++;
  }
  EXPECT_EQ(moving, 10);
  EXPECT_EQ(still, 2);
}

// The dash with the stored cut of the cooldown: none (10 s) and "dash" = 0.5 (5 s). The first
// dash is ready at once either way.
class PlayerDashTest : public AvatarFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PlayerDashTest, DashNeedsMovementAndCooldown) {
  const float cut = GetParam();
  const float cooldown = 10 * (1 - cut);
  store().set_float("dash", cut);
  player& a = make_avatar();
  frame();
  // Standing still: neither the key nor the button dashes.
  gc::Vec3 start = a.transform().position();
  a.DashButton();
  tap_next_frame(gc::Key::Space);
  frame();
  EXPECT_EQ(a.transform().position(), start);
  EXPECT_FALSE(a.isLoading);
  // Walking right with the button: a blink of 1.5 units, the bar starts refilling.
  input->press_key(gc::Key::D);
  frame(2);
  ASSERT_TRUE(a.isMoving);
  gc::Vec3 before = a.transform().position();
  a.DashButton();
  EXPECT_NEAR(a.transform().position().x - before.x, 1.5f, 1e-5);
  EXPECT_TRUE(a.isLoading);
  EXPECT_FLOAT_EQ(a.timer, 0);
  // The blink stays: the walk goes on from where the dash put the avatar (0.1 s at speed 4).
  frame(6);
  EXPECT_NEAR(a.transform().position().x - before.x, 1.5f + 0.4f, 0.01f);
  EXPECT_NEAR(body->position().x - before.x, 1.5f + 0.4f, 0.01f);
  // A second dash during the cooldown does nothing.
  frame(2);
  before = a.transform().position();
  a.DashButton();
  EXPECT_NEAR(a.transform().position().x - before.x, 0, 1e-5);
  // The bar refills over the cooldown and then the dash is ready again.
  int frames = 0;
  while (a.isLoading && frames < 2000) frame(), ++frames;
  EXPECT_FALSE(a.isLoading);
  EXPECT_GE(a.timer, a.timeToNextDash);
  EXPECT_NEAR(frames / 60.0f, cooldown, 0.6f);
  EXPECT_GE(dash_bar->transform().local_scale().x, 0.99f);
  before = a.transform().position();
  a.DashButton();
  EXPECT_NEAR(a.transform().position().x - before.x, 1.5f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(StoredCut, PlayerDashTest, ::testing::Values(0.0f, 0.5f),
                         [](const auto& info) { return info.param == 0 ? "None" : "Half"; });

}  // namespace
}  // namespace player_test
