#include "weapons/guns.hpp"

#include "weapons/clear_actualGun.hpp"
#include "weapons/reload.hpp"

GC_REGISTER_COMPONENT(guns);

void guns::reflect(gc::Fields<guns>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, gun_sprite);
  GC_FIELD(f, gun_firepoint);
  GC_FIELD(f, prev_gun);
  GC_FIELD(f, actual_gun);
  GC_FIELD(f, guns_sprites);
  GC_FIELD(f, guns_template);
  GC_FIELD(f, shot_template);
  GC_FIELD(f, guns_damage);
  GC_FIELD(f, reload_time);
  GC_FIELD(f, reloading);
  GC_FIELD(f, ammo);
  GC_FIELD(f, maxammo);
  GC_FIELD(f, magazine);
  GC_FIELD(f, damage);
  GC_FIELD(f, hand);
  GC_FIELD(f, throwable_gun);
  GC_FIELD(f, shoot_particle);
  GC_FIELD(f, shoot_light);
  GC_FIELD(f, shoot_light_flash_small);
  GC_FIELD(f, shoot_light_flash_large);
  GC_FIELD(f, ammo_slider);
  GC_FIELD(f, ammo_text);
  GC_FIELD(f, item_text);
  GC_FIELD(f, item_image);
  GC_FIELD(f, t_reload);
  GC_FIELD(f, particle);
  GC_FIELD(f, mesh_particle);
  GC_FIELD(f, changing);
  GC_FIELD(f, actual_gun_ui);
  GC_FIELD(f, whatIsEnemies);
  GC_FIELD(f, whatIsDestObj);
  GC_FIELD(f, whatIsBoss);
  GC_FIELD(f, isPaused);
  GC_FIELD(f, canShoot);
  GC_FIELD(f, attackRangeX);
  GC_FIELD(f, attackRangeY);
  GC_METHOD(f, shoot);
  GC_METHOD(f, button_reload);
  GC_METHOD(f, DropAGun);
  GC_METHOD(f, ResetGun);
  GC_METHOD(f, gun_colided);
  GC_METHOD(f, update_ammo_bar);
  GC_METHOD(f, ammo_status);
  GC_METHOD(f, UpdateToFull);
  GC_METHOD(f, ShootingOn);
  GC_METHOD(f, ShootingOff);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void guns::on_start() {}
void guns::on_frame() {}
void guns::shoot() {}
void guns::button_reload() {}
gc::Routine guns::reload() { co_return; }
void guns::act_gun(int) {}
void guns::spawn_with_gun(int) {}
void guns::DropAGun() { actual_gun = -1; }
void guns::ResetGun() {}
void guns::gun_colided() {}
void guns::update_ammo_bar() {}
void guns::ammo_status() {}
void guns::UpdateToFull() {}
void guns::shootSound(int) {}
void guns::ShootingOn() { canShoot = true; }
void guns::ShootingOff() { canShoot = false; }
