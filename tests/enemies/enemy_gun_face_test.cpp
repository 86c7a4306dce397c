// The enemy gun: its start roll, the gun type by enemy kind, loading a type with its
// ammunition, firing only while permitted, the sideways spread, the flip, the ammunition
// roll at death, and an enemy's shot flying through its own side into the avatar.
#include "enemies/enemy_gun_face.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyScript.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/settings_store.hpp"
#include "player/player.hpp"
#include "weapons/Ammo_container.hpp"
#include "weapons/shot_dir.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;

// The angle about z of a rotation, in degrees (-180..180].
float z_degrees(gc::Quat q) { return 2 * std::atan2(q.z, q.w) * 180 / kPi; }

class EnemyGunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/enemies/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world);
    gc::install_audio(world, true);
    sounds = world.instantiate("sound_registry", {})->get_component<AudioManager>();

    // The avatar's own hooks stay off: the tests set its flags as the game would.
    gc::GameObject* avatar = world.create_object("Player");
    avatar->set_tag("Player");
    avatar_record = avatar->add_component<player>();
    avatar_record->set_enabled(false);
    avatar_record->health = 100;

    // The room's ammunition list: gun 1 has no entry of its own.
    drops = world.create_object("scene")->add_component<Ammo_container>();
    drops->ammo = {template_ref("test_ammo_0"), {}, template_ref("test_ammo_2")};
  }

  // An enemy whose brain and health are switched off, with its gun of eight types.
  enemy_gun_face* armed_enemy(gc::Vec2 at = {0, 0}, int kind = 9, float delay = 0.3f) {
    gc::GameObject* body = world.instantiate("test_armed_enemy", {at.x, at.y, 0});
    body->get_component<enemyScript>()->kindOfEnemy = kind;
    auto* gun = body->get_component_in_children<enemy_gun_face>();
    gun->startTimeBtwShots = delay;
    return gun;
  }

  gc::TemplateRef template_ref(const std::string& name) {
    return gc::TemplateRef{name, &world.assets().template_blueprint(name)};
  }

  int count_named(const std::string& name) const {
    int n = 0;
    for (gc::GameObject* o : world.objects())
      if (o->name() == name && !o->destroy_pending()) ++n;
    return n;
  }
  // Name of the sound the registry played last ("" before any).
  std::string last_sound() const {
    auto* channel = sounds->g ? sounds->g->get_component<gc::AudioSource>() : nullptr;
    for (const Sound& s : sounds->sounds)
      if (channel && s.source.get() == channel) return s.name;
    return "";
  }
  int shots_in_flight() const { return static_cast<int>(world.find_components<shot_dir>().size()); }

  void frames(int n = 1) { world.run_frames(n); }
  void seconds(float s) { world.run_frames(static_cast<int>(s * 60.0f + 0.5f)); }

  gc::World world;
  AudioManager* sounds = nullptr;
  player* avatar_record = nullptr;
  Ammo_container* drops = nullptr;
};

TEST_F(EnemyGunTest, OnlyADelayOfExactlyHalfASecondIsRolledFromPointSevenToTwo) {
  gc::random::seed(5);
  for (float scene_delay : {0.0f, 0.49f, 0.51f, 1.2f}) {
    enemy_gun_face* gun = armed_enemy({0, 0}, 9, scene_delay);
    frames();
    EXPECT_EQ(gun->startTimeBtwShots, scene_delay);
    EXPECT_EQ(gun->timeBtwShots, scene_delay);
  }
  std::vector<enemy_gun_face*> rolled;
  for (int i = 0; i < 40; ++i) rolled.push_back(armed_enemy({0, 0}, 9, 0.5f));
  frames();
  float low = 2, high = 0.7f;
  for (enemy_gun_face* gun : rolled) {
    ASSERT_GE(gun->startTimeBtwShots, 0.7f);
    ASSERT_LE(gun->startTimeBtwShots, 2.0f);
    EXPECT_EQ(gun->timeBtwShots, gun->startTimeBtwShots);
    low = std::min(low, gun->startTimeBtwShots);
    high = std::max(high, gun->startTimeBtwShots);
  }
  EXPECT_LT(low, 1.0f);
  EXPECT_GT(high, 1.7f);
}

TEST_F(EnemyGunTest, TheGunTypeFollowsTheEnemyKindAndABossKeepsItsOwn) {
  struct Case {
    int kind;
    bool boss;
    std::set<int> guns;  // every index the choice may give, and each of them seen
  };
  const Case cases[] = {
      {0, false, {0, 1, 2}}, {3, false, {0, 1, 2}}, {-4, false, {0, 1, 2}}, {4, false, {3, 4}},
      {6, false, {3, 4}},    {7, false, {5, 6}},    {8, false, {5, 6}},     {9, false, {7}},
      {30, false, {7}},      {0, true, {7}},        {7, true, {7}},
  };
  gc::random::seed(9);
  enemy_gun_face* gun = armed_enemy();
  frames();
  auto* brain = gun->game_object().get_component_in_parent<enemyScript>();
  for (const Case& c : cases) {
    brain->kindOfEnemy = c.kind;
    gun->boss = c.boss;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
      gun->enemyGun = 7;  // the scene's
      gun->whichGun();
      seen.insert(gun->enemyGun);
    }
    EXPECT_EQ(seen, c.guns) << "kind " << c.kind << (c.boss ? " boss" : "");
  }
}

TEST_F(EnemyGunTest, TheChosenTypeIsLoadedAFewFramesAfterStartWithItsAmmunition) {
  enemy_gun_face* gun = armed_enemy({0, 0}, 12);
  gun->enemyGun = 2;
  frames(2);
  EXPECT_TRUE(gun->soundName.empty()) << "the brain's kind is read 0.05 s after start";
  seconds(0.05f);
  EXPECT_EQ(gun->soundName, "shotgun_sound");
  EXPECT_EQ(gun->shot.name, "test_heavy_shot");
  EXPECT_EQ(gun->ammo.name, "test_ammo_2");
}

TEST_F(EnemyGunTest, TakeGunLoadsTheTypeAndFallsBackToTheFirstAmmunition) {
  struct Case {
    int gun;
    const char *sprite, *shot, *sound, *ammo;
  };
  const Case cases[] = {
      {0, "weapons/held/pistol", "test_enemy_shot", "pistol2_sound", "test_ammo_0"},
      {1, "weapons/held/rifle", "test_enemy_shot", "ak_sound", "test_ammo_0"},  // its entry is empty
      {2, "weapons/held/shotgun", "test_heavy_shot", "shotgun_sound", "test_ammo_2"},
      {5, "weapons/held/rocket", "test_heavy_shot", "bazooka_sound", "test_ammo_0"},  // past the list
  };
  enemy_gun_face* gun = armed_enemy();
  frames();
  auto* picture = gun->gun_image->get_component<gc::SpriteRenderer>();
  for (const Case& c : cases) {
    gun->takeGun(c.gun);
    EXPECT_EQ(picture->sprite.name, c.sprite) << c.gun;
    EXPECT_TRUE(picture->sprite) << c.gun;
    EXPECT_EQ(gun->shot.name, c.shot) << c.gun;
    EXPECT_EQ(gun->soundName, c.sound) << c.gun;
    EXPECT_EQ(gun->ammo.name, c.ammo) << c.gun;
  }
}

TEST_F(EnemyGunTest, ItFiresOnlyWhilePermittedAndNotPausedAndTheCooldownWaitsMeanwhile) {
  enemy_gun_face* gun = armed_enemy();  // 0.3 s between shots
  gun->enemyGun = 1;
  seconds(0.1f);
  ASSERT_EQ(gun->soundName, "ak_sound");

  seconds(2);
  EXPECT_EQ(shots_in_flight(), 0) << "not permitted";
  EXPECT_FLOAT_EQ(gun->timeBtwShots, 0.3f) << "an idle gun's cooldown does not run";
  gun->shootPlayer = true;
  avatar_record->isPaused = true;
  seconds(2);
  EXPECT_EQ(shots_in_flight(), 0) << "paused";
  EXPECT_FLOAT_EQ(gun->timeBtwShots, 0.3f);

  for (gc::GameObject* light :
       {gun->shoot_light.get(), gun->shoot_light_flash_small.get(), gun->shoot_light_flash_large.get()})
    light->set_active(false);
  avatar_record->isPaused = false;
  // The 0.3 s left, counted down in 1/60 s frames, then the frame that fires.
  int waited = 0;
  while (shots_in_flight() == 0 && waited < 60) {
    frames();
    ++waited;
  }
  EXPECT_GE(waited, 18);
  EXPECT_LE(waited, 20);
  ASSERT_EQ(shots_in_flight(), 1);
  EXPECT_EQ(last_sound(), "ak_sound");
  EXPECT_TRUE(gun->shoot_light->active_self());
  EXPECT_TRUE(gun->shoot_light_flash_small->active_self());
  EXPECT_TRUE(gun->shoot_light_flash_large->active_self());
  EXPECT_TRUE(gun->shoot_particle->get_component<gc::ParticleEmitter>()->is_emitting());
  EXPECT_EQ(gun->gun_image->get_component<gc::Animator>()->current_state(), "gun_shoot");
  EXPECT_GT(gun->timeBtwShots, 0.2f) << "the cooldown starts again";

  // 0.3 s of cooldown and the frame that fires: about three shots a second.
  seconds(2);
  EXPECT_GE(shots_in_flight(), 6);
  EXPECT_LE(shots_in_flight(), 8);
}

// Each shot cues the body's "shoot" (the shipped controller of an enemy kind): the body
// plays its shot once per shot and is back before the next one.
TEST_F(EnemyGunTest, EachShotPlaysTheBodysShotOnce) {
  enemy_gun_face* gun = armed_enemy();  // 0.3 s between shots
  gc::GameObject& body = *gun->EnemyHealth;
  auto* look = body.add_component<gc::Animator>();
  look->set_controller("enemy_grunt");
  gun->shootPlayer = true;
  std::vector<int> shot_frames, shoot_entries;
  std::string before = look->current_state();
  for (int frame = 0; frame < 90; ++frame) {
    int in_flight = shots_in_flight();
    frames();
    if (shots_in_flight() > in_flight) {
      shot_frames.push_back(frame);
      EXPECT_EQ(look->get_float(anim_params::shoot), 1) << frame;
    }
    if (look->current_state() == anim_states::shoot && before != anim_states::shoot) {
      shoot_entries.push_back(frame);
      frames();
      ++frame;
      EXPECT_EQ(look->get_float(anim_params::shoot), 0) << "cleared as the state begins, frame " << frame;
    }
    before = look->current_state();
  }
  ASSERT_GE(shot_frames.size(), 3u);
  EXPECT_EQ(shoot_entries, shot_frames) << "the body shows each shot in the frame it is fired";
  EXPECT_NE(look->current_state(), anim_states::shoot);

  // A dead enemy's gun stops, and so does its body's shot.
  gun->EnemyHealth->get_component<::EnemyHealth>()->health = 0;
  frames();
  for (int i = 0; i < 60; ++i) {
    frames();
    EXPECT_NE(look->current_state(), anim_states::shoot) << i;
    EXPECT_EQ(look->get_float(anim_params::shoot), 0) << i;
  }
}

TEST_F(EnemyGunTest, TheSpreadTurnsShotsUpToNineDegreesEitherWayInThePlane) {
  gc::random::seed(21);
  enemy_gun_face* gun = armed_enemy();
  frames();
  gun->takeGun(0);
  gun->shootPlayer = true;
  gc::Vec3 at = gun->transform().position();
  gun->dir({at.x + std::cos(40 * kPi / 180), at.y + std::sin(40 * kPi / 180)});
  int left = 0, right = 0;
  for (int i = 0; i < 200; ++i) {
    gun->timeBtwShots = 0;
    gun->shoot();
  }
  std::vector<shot_dir*> shots = world.find_components<shot_dir>();
  ASSERT_EQ(shots.size(), 200u);
  for (shot_dir* s : shots) {
    gc::Quat q = s->transform().rotation();
    ASSERT_NEAR(q.x, 0, 1e-5) << "no tilt out of the plane";
    ASSERT_NEAR(q.y, 0, 1e-5);
    ASSERT_NEAR(q.z * q.z + q.w * q.w, 1, 1e-5);
    float off = z_degrees(q) - 40;
    ASSERT_LE(std::abs(off), 9.001f);
    if (off < -6) ++right;
    if (off > 6) ++left;
    EXPECT_TRUE(s->enemyOrBoss) << "an enemy's shot is marked as one";
  }
  // Symmetric: the outer sixth of the draws on each side (|r| > 0.2), about 33 of 200 each.
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
}

TEST_F(EnemyGunTest, TheGunFlipsPastNinetyDegreesAndItsMuzzleWithIt) {
  struct Case {
    float degrees;
    bool flipped;
  };
  const Case cases[] = {{0, false},  {45, false},  {90, false},     {90.3f, false}, {90.7f, true}, {135, true},
                        {180, true}, {-90, false}, {-90.3f, false}, {-90.7f, true}, {-135, true}};
  enemy_gun_face* gun = armed_enemy();
  frames();
  auto* picture = gun->gun_image->get_component<gc::SpriteRenderer>();
  gc::Vec2 at = gun->transform().position().xy();
  for (const Case& c : cases) {
    float a = c.degrees * kPi / 180;
    gc::Vec3 offset = gun->dir({at.x + 3 * std::cos(a), at.y + 3 * std::sin(a)});
    EXPECT_NEAR(offset.x, 3 * std::cos(a), 1e-4);
    EXPECT_NEAR(offset.y, 3 * std::sin(a), 1e-4);
    EXPECT_EQ(offset.z, 0);
    EXPECT_NEAR(gc::dot(gun->transform().right().xy(), {std::cos(a), std::sin(a)}), 1, 1e-4) << c.degrees;
    gun->firepoint->transform().set_local_position({1, 1, 0});
    gun->on_physics_step();
    EXPECT_EQ(picture->flip_y, c.flipped) << c.degrees;
    EXPECT_EQ(gun->firepoint->transform().local_position(), (gc::Vec3{0.26f, c.flipped ? -0.045f : 0.045f, 0}))
        << c.degrees;
  }
}

// Aimed at a and at 180 - a the gun is drawn as mirror images of each other about the upright
// through its pivot, so the muzzle, the shot it fires and the flash must be mirrored too: the
// same height, the other side. Unmirrored, the muzzle of a left-facing gun sat 0.09 below the
// drawn barrel and its shots left from under the gun.
TEST_F(EnemyGunTest, ShotsAndTheFlashLeaveTheDrawnBarrelFacingEitherWay) {
  struct Pair {
    float right, left;  // aim angles, degrees
  };
  const Pair pairs[] = {{0, 180}, {30, 150}, {80, 100}, {-60, -120}, {-89, -91}};
  enemy_gun_face* gun = armed_enemy({1, 2});
  frames();
  gun->takeGun(0);
  gun->shootPlayer = true;
  const gc::Vec2 pivot = gun->transform().position().xy();
  gc::GameObject* flash = gun->shoot_particle.get();

  struct Seen {
    gc::Vec2 muzzle, shot, flash;
  };
  auto fire_at = [&](float degrees) {
    const float a = degrees * kPi / 180;
    gun->dir(pivot + gc::Vec2{std::cos(a), std::sin(a)} * 3.0f);
    gun->on_physics_step();
    gun->timeBtwShots = 0;
    gun->shoot();
    std::vector<shot_dir*> shots = world.find_components<shot_dir>();
    EXPECT_EQ(shots.size(), 1u);
    Seen s{gun->firepoint->transform().position().xy() - pivot, shots.at(0)->transform().position().xy() - pivot,
           flash->transform().position().xy() - pivot};
    world.destroy(&shots.at(0)->game_object());
    frames();  // the shots go; the next aim starts from none in flight
    return s;
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(testing::Message() << p.right << " and " << p.left << " degrees");
    const Seen r = fire_at(p.right), l = fire_at(p.left);
    EXPECT_NEAR(r.shot.x, r.muzzle.x, 1e-4) << "the shot starts at the muzzle";
    EXPECT_NEAR(r.shot.y, r.muzzle.y, 1e-4);
    EXPECT_NEAR(l.shot.x, l.muzzle.x, 1e-4);
    EXPECT_NEAR(l.shot.y, l.muzzle.y, 1e-4);
    EXPECT_NEAR(l.shot.x, -r.shot.x, 1e-4);
    EXPECT_NEAR(l.shot.y, r.shot.y, 1e-4) << "the left-facing shot leaves at the right-facing one's height";
    EXPECT_NEAR(l.flash.x, -r.flash.x, 1e-4);
    EXPECT_NEAR(l.flash.y, r.flash.y, 1e-4) << "and so does the flash";
  }
  // Level, the muzzle is the barrel's 0.045 above the gun's axis, facing either way.
  const Seen level_right = fire_at(0), level_left = fire_at(180);
  EXPECT_NEAR(level_right.shot.y, 0.045f, 1e-4);
  EXPECT_NEAR(level_left.shot.y, 0.045f, 1e-4);
  EXPECT_NEAR(level_left.shot.x, -0.26f, 1e-4);
}

TEST_F(EnemyGunTest, OnlyTheBossGunAimsAtTheAvatarByItself) {
  enemy_gun_face* gun = armed_enemy({2, 1});
  frames();
  gun->Player->transform().set_position({2, 4, 0});
  gun->on_physics_step();
  EXPECT_NEAR(z_degrees(gun->transform().rotation()), 0, 1e-4) << "the brain turns an ordinary gun";
  gun->boss = true;
  gun->on_physics_step();
  EXPECT_NEAR(z_degrees(gun->transform().rotation()), 90, 1e-3);

  EXPECT_EQ(gun->dirToPlayer(), (gc::Vec2{0, 0})) << "the avatar's component is switched off";
  avatar_record->set_enabled(true);
  EXPECT_NEAR(gun->dirToPlayer().y, 3, 1e-5);
  EXPECT_NEAR(gun->dirToPlayer().x, 0, 1e-5);
  world.destroy(&avatar_record->game_object());
  frames();
  EXPECT_EQ(gun->dirToPlayer(), (gc::Vec2{0, 0})) << "no avatar";
}

TEST_F(EnemyGunTest, TheAmmunitionRollFollowsChanceAndIsMadeOnce) {
  struct Case {
    std::optional<int> chance;  // none: nothing stored
    int min_drops, max_drops;
  };
  // 400 draws from 0..99: 70, also the default, drops on 71..99, 29 in 100; 98 on 99 alone.
  const Case cases[] = {{99, 0, 0},      {150, 0, 0},   {98, 1, 12},  {-1, 400, 400},
                        {-50, 400, 400}, {{}, 80, 152}, {70, 80, 152}};
  gc::random::seed(33);
  enemy_gun_face* gun = armed_enemy({3, 2});
  seconds(0.1f);  // kind 9 keeps the scene's gun 0
  ASSERT_EQ(gun->ammo.name, "test_ammo_0");
  gun->transform().set_rotation(gc::Quat::angle_axis(60, {0, 0, 1}));
  for (const Case& c : cases) {
    if (c.chance)
      gc::settings().set_int("chance", *c.chance);
    else
      gc::settings().remove("chance");
    int before = count_named("Ammo0");
    for (int i = 0; i < 400; ++i) {
      gun->dropped = false;
      gun->dropAmmo();
      gun->dropAmmo();  // a second call in the same death does nothing
    }
    int dropped = count_named("Ammo0") - before;
    EXPECT_GE(dropped, c.min_drops) << c.chance.value_or(70);
    EXPECT_LE(dropped, c.max_drops) << c.chance.value_or(70);
  }
  for (gc::GameObject* o : world.objects())
    if (o->name() == "Ammo0") {
      EXPECT_EQ(o->transform().position(), (gc::Vec3{3, 2, 0}));
      EXPECT_EQ(o->transform().rotation(), gc::Quat{});
      break;
    }

  gc::settings().set_int("chance", -1);
  gun->ammo = {};
  gun->dropped = false;
  int before = static_cast<int>(world.objects().size());
  gun->dropAmmo();
  EXPECT_TRUE(gun->dropped);
  EXPECT_EQ(static_cast<int>(world.objects().size()), before) << "no template, no drop";
}

TEST_F(EnemyGunTest, ADeadEnemysGunStopsForGood) {
  enemy_gun_face* gun = armed_enemy();
  gun->shootPlayer = true;
  seconds(0.1f);
  auto* health = gun->EnemyHealth->get_component<EnemyHealth>();
  ASSERT_TRUE(gun->isWorking);
  health->health = 0;
  frames();
  EXPECT_FALSE(gun->isWorking);
  int fired = shots_in_flight();
  health->health = 50;
  seconds(2);
  EXPECT_FALSE(gun->isWorking);
  EXPECT_EQ(shots_in_flight(), fired) << "a working gun would have fired about six times";
}

TEST_F(EnemyGunTest, AnEnemyShotFliesThroughAnotherEnemyAndHitsTheAvatar) {
  gc::GameObject* avatar = &avatar_record->game_object();
  avatar->transform().set_position({5, 0, 0});
  avatar->add_component<gc::Rigidbody>()->set_body_type(gc::BodyType::kinematic);
  avatar->add_component<gc::BoxCollider>()->set_size({0.6f, 3});
  gc::GameObject* between = world.create_object("Other enemy");
  between->set_tag("enemy");
  between->transform().set_position({2.5f, 0, 0});
  between->add_component<gc::Rigidbody>()->set_body_type(gc::BodyType::kinematic);
  between->add_component<gc::BoxCollider>()->set_size({0.6f, 3});

  enemy_gun_face* gun = armed_enemy({0, 0}, 9, 5);  // one shot in the test's time
  seconds(0.1f);
  gun->boss = true;
  gun->shootPlayer = true;
  gun->timeBtwShots = 0;
  for (int i = 0; i < 60 && avatar_record->health == 100; ++i) frames();
  EXPECT_EQ(avatar_record->health, 93);
  std::vector<shot_dir*> shots = world.find_components<shot_dir>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->moveSpeed, 0) << "it stopped at the avatar";
  EXPECT_GT(shots[0]->transform().position().x, 4);
}

}  // namespace
