#include "enemies/enemy_gun_face.hpp"

GC_REGISTER_COMPONENT(enemy_gun_face);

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

// Stub: the gun does not turn, fire, choose its type or drop ammunition yet.
gc::Vec3 enemy_gun_face::dir(gc::Vec2 obj) {
  gc::Vec3 p = transform().position();
  return {obj.x - p.x, obj.y - p.y, 0};
}
gc::Vec2 enemy_gun_face::dirToPlayer() { return {0, 0}; }
void enemy_gun_face::shoot() {}
void enemy_gun_face::whichGun() {}
void enemy_gun_face::takeGun(int) {}
void enemy_gun_face::dropAmmo() {}
void enemy_gun_face::on_start() {}
void enemy_gun_face::on_frame() {}
void enemy_gun_face::on_physics_step() {}
