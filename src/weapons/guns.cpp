#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(guns);

void guns::reflect(gc::Fields<guns>& f) {
  f.field("actual_gun", &guns::actual_gun);
  f.field("canShoot", &guns::canShoot);
  f.field("isPaused", &guns::isPaused);
  f.method("DropAGun", &guns::DropAGun);
}

void guns::DropAGun() { actual_gun = -1; }
