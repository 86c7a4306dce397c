#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(guns);

void guns::reflect(gc::Fields<guns>& f) {
  GC_FIELD(f, actual_gun);
  GC_FIELD(f, canShoot);
  GC_FIELD(f, isPaused);
  GC_METHOD(f, DropAGun);
}

void guns::DropAGun() { actual_gun = -1; }
