// The weapon manager on the test range: the starting hand, the HUD labels and the magazine
// bar, one projectile per shot and what a shot plays, throwables, punches, the alert box,
// the mouse path's gates, dropping and the damage a flying shot is scored with.
#include <algorithm>
#include <cmath>
#include <set>

#include "guns_fixture.hpp"

#include "platform/render/particle_emitter.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace weapons_test {
namespace {

using GunsTest = GunsFixture;

std::string text_of(const gc::Ref<gc::Text>& t) { return t ? t->text : "<none>"; }

// ---- the starting hand ---------------------------------------------------------------------

struct StartCase {
  int prev_gun;
  int expected_gun;
  int ammo, maxammo;  // after start, from a scene ammunition of 5/9
  const char* item;
  const char* icon;
  float damage;
};

TEST_F(GunsTest, StartsWithTheWeaponNumberedByPrevGun) {
  const StartCase cases[] = {
      {0, -1, 0, 0, "Hands", "guns_test/hand", 3},
      {1, 0, 5, 9, "Test pistol", "guns_test/pistol_icon", 10},  // the first keeps the scene's rounds
      {2, 1, 0, 0, "Test rifle", "guns_test/rifle_icon", 25},    // bare hands were set up first
      {5, 4, 0, 0, "Test star", "guns_test/pistol_icon", 30},    // name from a placed template's override
      {99, -1, 0, 0, "Hands", "guns_test/hand", 3},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("prev_gun " + std::to_string(c.prev_gun));
    reset();
    g->prev_gun = c.prev_gun;
    g->ammo = 5;
    g->maxammo = 9;
    start();
    EXPECT_EQ(g->actual_gun, c.expected_gun);
    EXPECT_EQ(g->ammo, c.ammo);
    EXPECT_EQ(g->maxammo, c.maxammo);
    EXPECT_EQ(text_of(g->item_text), c.item);
    EXPECT_EQ(g->item_image->sprite.name, c.icon);
    EXPECT_FLOAT_EQ(g->damage, c.damage);
    EXPECT_TRUE(g->game_object().keep_alive());
    EXPECT_TRUE(g->particle && g->mesh_particle);
  }
}

// ---- labels and the magazine bar ----------------------------------------------------------

TEST_F(GunsTest, TheAmmunitionLabelReadsAmmoSlashReserveAndIsEmptyForBareHands) {
  start();
  EXPECT_EQ(text_of(g->ammo_text), "");
  EXPECT_EQ(text_of(g->item_text), "Hands");
  g->update_ammo_bar();  // the plain label form, even for bare hands
  EXPECT_EQ(text_of(g->ammo_text), "0/0");
  hold(0, 7, 30, 7);
  g->ammo_status();
  EXPECT_EQ(text_of(g->ammo_text), "7/30");
  g->DropAGun();
  EXPECT_EQ(text_of(g->ammo_text), "");
  EXPECT_EQ(text_of(g->item_text), "Hands");
}

TEST_F(GunsTest, TheMagazineBarGlidesToTheRatioAndToFullAfterADrop) {
  start();
  hold(0, 4, 30, 8);
  gc::GameObject* bar = g->ammo_slider.get();
  float x0 = bar->transform().local_scale().x;
  frames(1);
  float x1 = bar->transform().local_scale().x;
  EXPECT_NEAR(x1, x0 + (0.5f - x0) * kFrame * 4, 1e-5f) << "one step of the lerp at 4 per second";
  seconds(4);
  EXPECT_FALSE(g->changing);
  EXPECT_NEAR(bar->transform().local_scale().x, 0.5f, 0.001f);
  g->DropAGun();
  seconds(4);
  EXPECT_FALSE(g->changing);
  EXPECT_NEAR(bar->transform().local_scale().x, 1, 0.001f);
}

TEST_F(GunsTest, AMagazineOfNoCapacityShowsAnEmptyBarNotAnUndefinedOne) {
  g->magazine = 0;  // bare hands at start with no magazine ever held
  start();
  EXPECT_TRUE(std::isfinite(g->ammo_slider->transform().local_scale().x));
  seconds(4);
  EXPECT_NEAR(g->ammo_slider->transform().local_scale().x, 1, 0.001f) << "bare hands glide to full";
  EXPECT_FALSE(g->changing);
}

// ---- a shot ------------------------------------------------------------------------------

TEST_F(GunsTest, AShotSpawnsOneProjectileAtTheMuzzleTurnedLikeTheWeapon) {
  start();
  hold(0, 7, 30, 7);
  g->gun_sprite->transform().set_euler_angles({0, 0, 30});
  sounds_played();
  g->shoot();
  ASSERT_EQ(shots().size(), 1u);
  gc::GameObject* shot = shots().front();
  gc::Vec3 muzzle = g->gun_firepoint->transform().position();
  EXPECT_NEAR(shot->transform().position().x, muzzle.x, 1e-5f);
  EXPECT_NEAR(shot->transform().position().y, muzzle.y, 1e-5f);
  EXPECT_NEAR(shot->transform().euler_angles().z, 30, 1e-3f);
  EXPECT_EQ(g->ammo, 6);
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"pistol2_sound"});
  EXPECT_TRUE(object("Flash")->get_component<gc::ParticleEmitter>()->is_emitting());
  EXPECT_FALSE(object("Glow")->get_component<gc::ParticleEmitter>()->is_emitting());
  EXPECT_TRUE(g->shoot_light->active_self() && g->shoot_light_flash_small->active_self() &&
              g->shoot_light_flash_large->active_self());
  EXPECT_EQ(world().find_component<gc::ShellCasings>()->particle_count(), 1u);
  EXPECT_EQ(g->gun_sprite->get_component<gc::Animator>()->current_state(), "gun_shoot");
}

struct ShotCase {
  int index;
  const char* sound;
  bool casing, flash, glow, lights;
};

TEST_F(GunsTest, EachIndexFiresWithItsOwnSoundEmittersLightsAndCasing) {
  const ShotCase cases[] = {
      // index, sound, casing, flash, second emitter, lights
      {0, "pistol2_sound", true, true, false, true},
      {1, "ak_sound", true, true, false, true},
      {2, "shotgun_sound", true, true, false, true},
      {3, "blaster_sound", false, false, true, false},
      {4, "throw2", false, false, false, false},
      {5, "throw1", false, false, false, false},
      {6, "throw3", false, false, false, false},
      {7, "sniper_sound", true, true, false, true},
      {8, "bazooka_sound", false, true, false, true},
      {9, "ak_sound", true, true, false, true},
      {10, "bamboo_sound", false, true, false, true},
      {11, "deagle2_sound", true, true, false, true},
      {12, "", false, true, false, true},  // past the table: the registry is asked for no name
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    reset();
    start();
    hold(c.index, 1, 0, 1);
    aim->dir = {1, 0};
    sounds_played();
    g->shoot();
    EXPECT_EQ(shots().size(), 1u);
    EXPECT_EQ(sounds_played(), std::vector<std::string>{c.sound});
    EXPECT_EQ(world().find_component<gc::ShellCasings>()->particle_count(), c.casing ? 1u : 0u);
    EXPECT_EQ(object("Flash")->get_component<gc::ParticleEmitter>()->is_emitting(), c.flash);
    EXPECT_EQ(object("Glow")->get_component<gc::ParticleEmitter>()->is_emitting(), c.glow);
    EXPECT_EQ(g->shoot_light->active_self(), c.lights);
    EXPECT_EQ(g->shoot_light_flash_large->active_self(), c.lights);
  }
  // The sound of an index beyond any catalogue is no name either.
  g->shootSound(40);
  EXPECT_EQ(sounds_played(), std::vector<std::string>{""});
}

TEST_F(GunsTest, AnEmptyMagazineReloadsFromTheReserveAndOtherwiseDoesNothing) {
  start();
  hold(0, 0, 10, 7);
  sounds_played();
  g->shoot();
  EXPECT_TRUE(shots().empty());
  EXPECT_TRUE(sounds_played().empty());
  EXPECT_TRUE(g->reloading);

  reset();
  start();
  hold(0, 0, 0, 7);
  g->shoot();
  EXPECT_TRUE(shots().empty());
  EXPECT_FALSE(g->reloading);
  EXPECT_TRUE(sounds_played().empty());
}

// ---- throwables --------------------------------------------------------------------------

TEST_F(GunsTest, AThrowableLeavesTheHandWhetherOrNotAnythingWasThrown) {
  for (int rounds : {1, 0}) {
    SCOPED_TRACE(rounds ? "with a round" : "with no ammunition");
    reset();
    start();
    hold(4, rounds, 0, 1);
    aim->dir = {1, 0};
    sounds_played();
    g->shoot();
    EXPECT_EQ(shots().size(), rounds ? 1u : 0u);
    EXPECT_EQ(sounds_played(), rounds ? std::vector<std::string>{"throw2"} : std::vector<std::string>{});
    EXPECT_EQ(g->actual_gun, -1);
    EXPECT_TRUE(g->throwable_gun);
    EXPECT_EQ(g->gun_sprite->get_component<gc::SpriteRenderer>()->sprite.name, "guns_test/hand");
    EXPECT_EQ(g->item_image->sprite.name, "guns_test/hand");
    EXPECT_EQ(text_of(g->item_text), "Hands");
    // What the landing pick-up and the flying hits need stays.
    EXPECT_EQ(g->prev_gun, 5);
    EXPECT_FLOAT_EQ(g->damage, 30);
    // Taking a weapon after a throw drops nothing: the thrown one becomes the pick-up.
    g->act_gun(1);
    EXPECT_TRUE(pickups().empty());
    EXPECT_FALSE(g->throwable_gun);
  }
}

struct ThrowCase {
  const char* tag;
  float distance;  // from the avatar to the near face of the blocker
  bool thrown;
};

TEST_F(GunsTest, AThrowIntoAWallWithinOneUnitIsRefused) {
  const ThrowCase cases[] = {
      {"wall", 0.5f, false}, {"wood", 0.5f, false}, {"wall_door", 0.9f, false},
      {"wall", 1.5f, true},  {"door", 0.5f, true},  {"enemy", 0.5f, true},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.distance));
    reset();
    start();
    box(c.tag, "Wall", {c.distance + 0.25f, 0}, {0.5f, 2});
    hold(5, 1, 0, 1);
    aim->dir = {1, 0};
    sounds_played();
    g->shoot();
    EXPECT_EQ(g->actual_gun, c.thrown ? -1 : 5);
    EXPECT_EQ(g->ammo, c.thrown ? 0 : 1);
    EXPECT_EQ(shots().size(), c.thrown ? 1u : 0u);
    EXPECT_EQ(sounds_played().size(), c.thrown ? 1u : 0u);
  }
}

// ---- punches -------------------------------------------------------------------------------

bool is_punch_sound(const std::string& s) {
  return s == "punch_hand1" || s == "punch_hand2" || s == "punch_hand3" || s == "punch_hand4";
}

TEST_F(GunsTest, APunchHurtsWhatIsInTheBoxAndAMissSoundsAsOneEvenWhenAPropIsHit) {
  // The punch box is 1 x 1 around the weapon sprite at (0.5, 0).
  start();
  sounds_played();
  g->shoot();
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"punch_hand_fail"}) << "nothing there";
  std::string state = g->gun_sprite->get_component<gc::Animator>()->current_state();
  EXPECT_TRUE(state == "gun_hands" || state == "gun_hands2") << state;

  box("dest_object", "Prop", {0.6f, 0});
  EXPECT_TRUE(target("enemy", "Enemy", {2.5f, 0}));  // outside the box
  g->shoot();
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"punch_hand_fail"}) << "a prop is no opponent";

  EnemyHealth* guard = target("enemy", "Enemy", {0.7f, 0.2f});
  EnemyHealth* asleep = target("enemy", "Enemy", {0.3f, -0.2f});
  asleep->set_enabled(false);
  EnemyHealth* boss = target("Boss", "Boss", {0.5f, 0.3f});
  boss->set_enabled(false);  // a boss not woken yet is punched all the same
  g->shoot();
  std::vector<std::string> played = sounds_played();
  ASSERT_EQ(played.size(), 2u) << "one per opponent hurt, no miss";
  EXPECT_TRUE(is_punch_sound(played[0]) && is_punch_sound(played[1])) << played[0] << " " << played[1];
  EXPECT_GE(guard->health, 93);
  EXPECT_LE(guard->health, 95);
  EXPECT_EQ(asleep->health, 100) << "an enemy whose health is off is not hurt";
  EXPECT_GE(boss->health, 93);
  EXPECT_LE(boss->health, 95);

  // An enemy collider in the box without a live health still counts as no miss.
  reset();
  start();
  target("enemy", "Enemy", {0.5f, 0})->set_enabled(false);
  sounds_played();
  g->shoot();
  EXPECT_TRUE(sounds_played().empty());
}

TEST_F(GunsTest, EveryPunchSoundTurnsUp) {
  start();
  target("enemy", "Enemy", {0.5f, 0}, 1e6f);
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    g->shoot();
    for (const std::string& s : sounds_played()) heard.insert(s);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"punch_hand1", "punch_hand2", "punch_hand3", "punch_hand4"}));
}

// ---- the alert box -------------------------------------------------------------------------

TEST_F(GunsTest, TheAlertBoxIsEighteenByTenAroundTheWeaponOnTheEnemyLayers) {
  start();
  // The weapon sprite is at (0.5, 0): the box spans x -8.5 .. 9.5 and y -5 .. 5.
  gc::GameObject* right = box("enemy", "Enemy", {9.4f, 0}, {0.1f, 0.1f});
  gc::GameObject* top = box("enemy", "Enemy", {0.5f, 4.9f}, {0.1f, 0.1f});
  gc::GameObject* left = box("enemy", "Enemy", {-8.4f, -4.9f}, {0.1f, 0.1f});
  box("enemy", "Enemy", {9.7f, 0}, {0.1f, 0.1f});
  box("enemy", "Enemy", {0.5f, 5.2f}, {0.1f, 0.1f});
  box("wall", "Wall", {3, 0}, {0.5f, 10});
  gc::GameObject* behind_wall = box("enemy", "Enemy", {5, 0}, {0.1f, 0.1f});  // heard, not seen
  box("dest_object", "Prop", {1, 0}, {0.1f, 0.1f});
  std::vector<gc::GameObject*> heard = g->enemies_in_alert_box();
  std::sort(heard.begin(), heard.end());
  std::vector<gc::GameObject*> expected{right, top, left, behind_wall};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(heard, expected);
}

// ---- the mouse path --------------------------------------------------------------------------

struct GateCase {
  const char* what;
  bool pc, reloading, paused, can_shoot;
  bool fires;
};

TEST_F(GunsTest, TheMouseFiresOnReleaseOnlyWhenNothingBlocksIt) {
  const GateCase cases[] = {
      {"free", true, false, false, true, true},           {"phone controls", false, false, false, true, false},
      {"reloading", true, true, false, true, false},      {"paused", true, false, true, true, false},
      {"shooting off", true, false, false, false, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    start();
    hold(0, 7, 30, 7);
    world().find_component<player>()->PC = c.pc;
    g->reloading = c.reloading;
    g->isPaused = c.paused;
    g->canShoot = c.can_shoot;
    next_frame_input("mouse down left");
    frames(3);
    EXPECT_EQ(g->ammo, 7) << "nothing on the press";
    next_frame_input("mouse up left");
    frames(3);
    EXPECT_EQ(g->ammo, c.fires ? 6 : 7);
  }
}

TEST_F(GunsTest, OverTheInterfaceOnTheDesktopAShotDoesNothing) {
  start();
  hold(0, 7, 30, 7);
  // The weapon icon covers the bottom-right 32 x 32 logical pixels.
  next_frame_input("mouse move 370 200");
  frames(1);
  g->shoot();
  EXPECT_EQ(g->ammo, 7);
  world().find_component<player>()->PC = false;  // on phones the button is the interface
  g->shoot();
  EXPECT_EQ(g->ammo, 6);
}

TEST_F(GunsTest, ShootingOffAndOnSwitchTheGate) {
  start();
  g->ShootingOff();
  EXPECT_FALSE(g->canShoot);
  g->ShootingOn();
  EXPECT_TRUE(g->canShoot);
}

// ---- dropping ------------------------------------------------------------------------------

TEST_F(GunsTest, FDropsTheWeaponAtTheAvatarsFeetWithItsAmmunition) {
  start();
  world().find_by_name("Player")->transform().set_position({2, 1, 0});
  hold(1, 12, 40, 20);
  sounds_played();
  tap("F");
  ASSERT_EQ(pickups().size(), 1u);
  gun_object* dropped = pickups().front();
  EXPECT_EQ(dropped->game_object().name(), "RiflePickup");
  EXPECT_EQ(dropped->ammo, 12);
  EXPECT_EQ(dropped->maxammo, 40);
  EXPECT_EQ(dropped->magazine, 20);
  EXPECT_NEAR(dropped->transform().position().x, 2, 1e-5f);
  EXPECT_NEAR(dropped->transform().position().y, 1, 1e-5f);
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"drop_item"});
  EXPECT_EQ(g->actual_gun, -1);
  EXPECT_EQ(g->ammo, 12) << "the numbers stay with the manager after a drop";
  EXPECT_FLOAT_EQ(g->damage, 25);
  EXPECT_EQ(g->item_image->sprite.name, "guns_test/hand");

  // With bare hands F drops nothing and plays nothing.
  tap("F");
  EXPECT_EQ(pickups().size(), 1u);
  EXPECT_TRUE(sounds_played().empty());
}

TEST_F(GunsTest, TakingAWeaponDropsTheOneInHandSilently) {
  start();
  hold(0, 3, 11, 7);
  sounds_played();
  g->act_gun(2);
  ASSERT_EQ(pickups().size(), 1u);
  EXPECT_EQ(pickups().front()->game_object().name(), "PistolPickup");
  EXPECT_EQ(pickups().front()->ammo, 3);
  EXPECT_EQ(pickups().front()->maxammo, 11);
  EXPECT_TRUE(sounds_played().empty());
  EXPECT_EQ(g->actual_gun, 1);
  EXPECT_EQ(text_of(g->item_text), "Test rifle");
}

TEST_F(GunsTest, ACollisionCopyLeavesTheHandAndResetShowsTheEmptyHand) {
  start();
  hold(0, 3, 11, 7);
  g->gun_colided();
  ASSERT_EQ(pickups().size(), 1u);
  EXPECT_EQ(pickups().front()->ammo, 3);
  EXPECT_EQ(g->actual_gun, 0);
  g->ResetGun();
  EXPECT_EQ(g->actual_gun, 0) << "the respawn empties no hand; the death already did";
  EXPECT_EQ(g->gun_sprite->get_component<gc::SpriteRenderer>()->sprite.name, "guns_test/hand");
  EXPECT_EQ(g->item_image->sprite.name, "guns_test/hand");
}

// A death drops the weapon and the respawn resets the hand: the panel and the hand are the
// first start's bare hands again, named, with their own damage and no rounds.
TEST_F(GunsTest, TheRespawnAfterADeathShowsTheBareHandsOfTheFirstStart) {
  start();
  hold(1, 3, 11, 7);
  g->DropAGun();  // what the death does
  g->ResetGun();
  EXPECT_EQ(g->actual_gun, -1);
  EXPECT_EQ(text_of(g->item_text), "Hands");
  EXPECT_EQ(text_of(g->ammo_text), "");
  EXPECT_EQ(g->item_image->sprite.name, "guns_test/hand");
  EXPECT_EQ(g->gun_sprite->get_component<gc::SpriteRenderer>()->sprite.name, "guns_test/hand");
  EXPECT_FLOAT_EQ(g->damage, 3);
  EXPECT_FLOAT_EQ(g->t_reload, 0);
  EXPECT_EQ(g->ammo, 0);
  EXPECT_EQ(g->maxammo, 0);
}

// A drop or a throw mid-run leaves the first start's bare hands on the panel, named and with
// the hand icon; a weapon taken in the same frame names the panel instead. After a drop the
// hand is bare hands in play too: a shot is a punch and a reload does nothing.
TEST_F(GunsTest, ADropOrAThrowShowsTheBareHandsUnlessAWeaponIsTakenInTheSameFrame) {
  struct EmptyCase {
    bool thrown;
    int taken;  // weapon number taken in the same frame, 0 for none
    const char* item;
    const char* icon;
  };
  const EmptyCase cases[] = {
      {false, 0, "Hands", "guns_test/hand"},
      {true, 0, "Hands", "guns_test/hand"},
      {false, 2, "Test rifle", "guns_test/rifle_icon"},
      {true, 2, "Test rifle", "guns_test/rifle_icon"},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(std::string(c.thrown ? "thrown" : "dropped") + (c.taken ? ", rifle taken" : ""));
    reset();
    start();
    aim->dir = {1, 0};
    if (c.thrown) {
      hold(4, 1, 0, 1);
      g->shoot();
    } else {
      hold(0, 3, 11, 7);
      g->DropAGun();  // what F does
    }
    if (c.taken) g->act_gun(c.taken);
    EXPECT_EQ(text_of(g->item_text), c.item);
    EXPECT_EQ(g->item_image->sprite.name, c.icon);
    if (!c.taken) {
      EXPECT_EQ(text_of(g->ammo_text), "") << "as at the first start";
    }
  }
  reset();
  start();
  hold(0, 3, 11, 7);
  tap("F");
  ASSERT_EQ(pickups().size(), 1u);
  sounds_played();
  g->shoot();
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"punch_hand_fail"}) << "a punch at the air";
  tap("R");
  EXPECT_FALSE(g->reloading) << "bare hands have nothing to reload";
  EXPECT_EQ(text_of(g->ammo_text), "");
}

// ---- damage of a shot in flight ---------------------------------------------------------------

// Stands in for an enemy: it reads the manager's damage when a player projectile reaches it,
// as the enemies' health does.
class DamageProbe : public gc::Component {
 public:
  float scored = -1;
  void on_trigger_begin(const gc::Contact&) override {
    if (auto* weapons = world().find_component<guns>()) scored = weapons->damage;
  }
};
GC_REGISTER_COMPONENT(DamageProbe);

TEST_F(GunsTest, AShotInFlightIsScoredWithTheDamageOfTheWeaponInHandWhenItLands) {
  start();
  gc::GameObject* enemy = box("enemy", "Enemy", {4, 0});
  auto* probe = enemy->add_component<DamageProbe>();
  hold(0, 7, 30, 7);  // damage 10
  g->shoot();
  ASSERT_EQ(shots().size(), 1u);
  shots().front()->get_component<gc::Rigidbody>()->set_velocity({6, 0});
  frames(10);
  EXPECT_FLOAT_EQ(probe->scored, -1) << "still flying";
  g->act_gun(2);  // the rifle: damage 25
  frames(60);
  EXPECT_FLOAT_EQ(probe->scored, 25);
}

}  // namespace
}  // namespace weapons_test
