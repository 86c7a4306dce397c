#include "enemies/enemy_gun_face.hpp"

#include "audio/AudioManager.hpp"
#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "common/tags.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyGunContainer.hpp"
#include "enemies/enemyScript.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/Ammo_container.hpp"
#include "weapons/shot_dir.hpp"

GC_REGISTER_COMPONENT(enemy_gun_face);

namespace {

// A scene delay of exactly this many seconds asks for a rolled one, so that a room full of
// the same enemy does not fire in step.
constexpr float kRollDelayMarker = 0.5f;
constexpr float kRolledDelayMin = 0.7f;
constexpr float kRolledDelayMax = 2;
// The brain picks the enemy's kind in its own start; the gun reads it a little later.
constexpr float kChooseGunAfter = 0.05f;

// The sideways spread: a draw r from -0.3..0.3 turns the shot by r * 30 degrees about the
// screen's normal, so shots scatter up to 9 degrees either side of the aim and stay flat.
// (Adding r to the x and y parts of the gun's rotation, unnormalised, would turn +r and -r
// alike, about 10 degrees the same way, and tilt the shot out of the floor's plane.)
constexpr float kSpreadDraw = 0.3f;
constexpr float kSpreadDegreesPerUnit = 30;

// The gun sprite is drawn mirrored once the gun points more than about 90 degrees from +x
// (|sin(angle / 2)| above 0.71), so that it is never seen upside down. The muzzle sits a
// little above the gun's axis in the sprite; mirrored, the barrel is as far below the axis,
// so the muzzle goes with it and shots and flash leave the barrel on either side.
constexpr float kFacingLimit = 0.71f;
constexpr gc::Vec3 kMuzzleRight{0.26f, 0.045f, 0};
constexpr gc::Vec3 kMuzzleLeft{0.26f, -0.045f, 0};

// The ammunition roll: a draw 0..99 above the stored threshold leaves a pick-up.
constexpr int kDropRollMax = 99;

// The gun type of an enemy kind: the kinds are ordered so that the first four carry the
// light guns (0..2), the next three the middle ones (3..4), the next two the heavy ones
// (5..6); from kind 9 on the gun set in the scene stays.
int gun_for_kind(int kind, int scene_gun) {
  if (kind <= 3) return gc::random::range_inclusive(0, 2);
  if (kind <= 6) return gc::random::range_inclusive(3, 4);
  if (kind <= 8) return gc::random::range_inclusive(5, 6);
  return scene_gun;
}

void set_active(gc::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

void enemy_gun_face::reflect(gc::Fields<enemy_gun_face>& f) {
  GC_FIELD(f, EnemyHealth);
  GC_FIELD(f, gun_image);
  GC_FIELD(f, Player);
  GC_FIELD(f, firepoint);
  GC_FIELD(f, enemyGun);
  GC_FIELD(f, shot);
  GC_FIELD(f, timeBtwShots);
  GC_FIELD(f, startTimeBtwShots);
  GC_FIELD(f, shoot_light);
  GC_FIELD(f, shoot_light_flash_small);
  GC_FIELD(f, shoot_light_flash_large);
  GC_FIELD(f, shoot_particle);
  GC_FIELD(f, shootPlayer);
  GC_FIELD(f, boss);
  GC_FIELD(f, isWorking);
  GC_FIELD(f, ammo);
  GC_FIELD(f, soundName);
  GC_FIELD(f, dropped);
  GC_METHOD(f, shoot);
  GC_METHOD(f, whichGun);
  GC_METHOD(f, dropAmmo);
}

bool enemy_gun_face::facing_left(float quat_z) { return quat_z < -kFacingLimit || quat_z > kFacingLimit; }

gc::Vec3 enemy_gun_face::muzzle_for(float quat_z) { return facing_left(quat_z) ? kMuzzleLeft : kMuzzleRight; }

gc::Vec3 enemy_gun_face::dir(gc::Vec2 obj) {
  gc::Vec2 offset = obj - transform().position().xy();
  // A point on the pivot itself gives no direction: the gun keeps its last one.
  if (offset.x != 0 || offset.y != 0) transform().set_right({offset.x, offset.y, 0});
  return {offset.x, offset.y, 0};
}

gc::Vec2 enemy_gun_face::dirToPlayer() {
  player* p = Player ? Player->get_component<player>() : nullptr;
  if (!p || !p->enabled()) return {0, 0};
  return Player->transform().position().xy() - transform().position().xy();
}

void enemy_gun_face::on_start() {
  Player = world().find_with_tag(tags::Player);
  if (startTimeBtwShots == kRollDelayMarker) startTimeBtwShots = gc::random::range(kRolledDelayMin, kRolledDelayMax);
  timeBtwShots = startTimeBtwShots;
  invoke_after(kChooseGunAfter, [this] { whichGun(); });
}

void enemy_gun_face::whichGun() {
  // Without a brain above it there is no kind to go by: the scene's gun stays.
  if (!boss)
    if (auto* brain = game_object().get_component_in_parent<enemyScript>())
      enemyGun = gun_for_kind(brain->kindOfEnemy, enemyGun);
  takeGun(enemyGun);
}

void enemy_gun_face::takeGun(int num_of_gun) {
  auto* table = get_component<enemyGunContainer>();
  if (table && num_of_gun >= 0 && num_of_gun < static_cast<int>(table->g.size())) {
    const EnemyGuns& type = table->g[num_of_gun];
    if (auto* picture = gun_image ? gun_image->get_component<gc::SpriteRenderer>() : nullptr)
      picture->sprite = type.sprite;
    shot = type.shot;
    soundName = type.sound;
  }
  if (auto* drops = world().find_component<Ammo_container>()) ammo = drops->for_enemy_gun(num_of_gun);
}

void enemy_gun_face::on_frame() {
  if (isWorking) shoot();
  auto* watched = EnemyHealth ? EnemyHealth->get_component<::EnemyHealth>() : nullptr;
  if (watched && watched->health <= 0) isWorking = false;
}

void enemy_gun_face::shoot() {
  player* p = Player ? Player->get_component<player>() : nullptr;
  // The cooldown waits too: an enemy that has stood idle does not fire the moment it sees
  // the player unless its last cooldown had already run out.
  if (!shootPlayer || (p && p->isPaused)) return;
  if (timeBtwShots > 0) {
    timeBtwShots -= world().time().delta_time;
    return;
  }

  for (gc::GameObject* light : {shoot_light.get(), shoot_light_flash_small.get(), shoot_light_flash_large.get()})
    set_active(light, false);
  float r = gc::random::range(-kSpreadDraw, kSpreadDraw);
  if (shot) {
    gc::Quat aim = gc::Quat::angle_axis(r * kSpreadDegreesPerUnit, {0, 0, 1}) * transform().rotation();
    gc::Vec3 at = firepoint ? firepoint->transform().position() : transform().position();
    if (gc::GameObject* copy = world().instantiate(shot, at, aim))
      // The gun's own shots fly through its side whatever the template says.
      if (auto* flight = copy->get_component<shot_dir>()) flight->enemyOrBoss = true;
  }
  if (auto* emitter = shoot_particle ? shoot_particle->get_component<gc::ParticleEmitter>() : nullptr) emitter->play();
  if (auto* animator = gun_image ? gun_image->get_component<gc::Animator>() : nullptr)
    animator->play(anim_states::gun_shoot);
  // The body recoils with its gun.
  ::EnemyHealth::cue(EnemyHealth.get(), anim_params::shoot, 1);
  for (gc::GameObject* light : {shoot_light.get(), shoot_light_flash_small.get(), shoot_light_flash_large.get()})
    set_active(light, true);
  if (AudioManager* registry = AudioManager::instance(world()); registry && !soundName.empty())
    registry->Play(soundName);
  timeBtwShots = startTimeBtwShots;
}

void enemy_gun_face::on_physics_step() {
  if (boss && Player) dir(Player->transform().position().xy());
  const float z = transform().rotation().z;
  platform_links::set_flip_y(gun_image.get(), facing_left(z));
  if (firepoint) firepoint->transform().set_local_position(muzzle_for(z));
}

void enemy_gun_face::dropAmmo() {
  if (dropped) return;
  dropped = true;
  int roll = gc::random::range_inclusive(0, kDropRollMax);
  if (roll > progress::read(progress::drop_threshold) && ammo)
    world().instantiate(ammo, transform().position(), gc::Quat{});
}
