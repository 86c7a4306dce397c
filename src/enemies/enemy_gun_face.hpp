#pragma once
// An enemy's gun, a child of the enemy body. The brain turns it toward its aim point (the
// boss gun turns itself toward the player every physics step) and permits firing; it fires
// its gun type's projectile at a fixed cadence with a small sideways spread, a muzzle flash,
// a shot animation and the type's sound. At start it picks its gun type from the enemy's
// kind; at the enemy's death it may leave an ammunition pick-up.
#include <string>

#include "platform/core/engine.hpp"

class EnemyHealth;

class enemy_gun_face : public gc::Component {
 public:
  gc::Ref<gc::GameObject> EnemyHealth;  // whose health component the gun watches
  gc::Ref<gc::GameObject> gun_image;    // the gun's sprite and animator (state "gun_shoot")
  gc::Ref<gc::GameObject> Player;       // found by tag "Player" at start
  gc::Ref<gc::GameObject> firepoint;    // the muzzle, kept at (0.26, +-0.045) locally (see muzzle_for)
  int enemyGun = 0;                     // gun index into the gun types and the ammunition list
  gc::TemplateRef shot;                 // the projectile, from the gun type
  float timeBtwShots = 0;               // seconds left until the next shot
  float startTimeBtwShots = 0.5f;       // seconds between shots; exactly 0.5 rolls 0.7..2 at start
  gc::Ref<gc::GameObject> shoot_light;
  gc::Ref<gc::GameObject> shoot_light_flash_small;
  gc::Ref<gc::GameObject> shoot_light_flash_large;
  gc::Ref<gc::GameObject> shoot_particle;  // emitter played at each shot
  bool shootPlayer = false;                // firing is permitted (the brain's chase, or a boss scene)
  bool boss = false;                       // aims at the player itself, keeps its scene gun index
  bool isWorking = true;                   // cleared for good when the watched health reaches 0
  gc::TemplateRef ammo;                    // pick-up dropped at death
  std::string soundName;                   // shot sound, from the gun type
  bool dropped = false;                    // the ammunition roll has been made

  // Turns the gun's x axis toward the world point obj; returns obj - gun position as (dx, dy, 0).
  gc::Vec3 dir(gc::Vec2 obj);
  // The gun-to-player offset, or (0, 0) while the player is missing or its avatar is switched off.
  gc::Vec2 dirToPlayer();
  void shoot();
  void whichGun();
  void takeGun(int num_of_gun);
  void dropAmmo();

  // The gun faces left, its sprite mirrored vertically, when the z part of its rotation is
  // outside -0.71..0.71 (more than about 90 degrees from +x).
  static bool facing_left(float quat_z);
  // The muzzle's local position for that facing: (0.26, 0.045) facing right, mirrored to
  // (0.26, -0.045) with the sprite facing left, so it stays on the drawn barrel.
  static gc::Vec3 muzzle_for(float quat_z);

  void on_start() override;
  void on_frame() override;
  void on_physics_step() override;

  static void reflect(gc::Fields<enemy_gun_face>& f);
};
