#include "weapons/reload.hpp"

GC_REGISTER_COMPONENT(reload);

void reload::reflect(gc::Fields<reload>& f) {
  GC_FIELD(f, reloadSprite);
  GC_FIELD(f, tMax);
  GC_FIELD(f, empty);
  GC_FIELD(f, t);
  GC_FIELD(f, isReloading);
  GC_METHOD(f, StartReloading);
  GC_METHOD(f, EndReloading);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void reload::on_frame() {}
void reload::StartReloading() {}
void reload::EndReloading() {}
