#include "weapons/gun_object.hpp"

GC_REGISTER_COMPONENT(gun_object);

void gun_object::reflect(gc::Fields<gun_object>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, guns);
  GC_FIELD(f, number_of_gun);
  GC_FIELD(f, ammo);
  GC_FIELD(f, maxammo);
  GC_FIELD(f, magazine);
  GC_FIELD(f, sprite);
  GC_FIELD(f, text);
  GC_FIELD(f, item_name);
  GC_FIELD(f, pickUp_btn);
  GC_FIELD(f, canPickUp);
  GC_METHOD(f, pickUp);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void gun_object::on_start() {}
void gun_object::on_frame() {}
void gun_object::on_trigger_persist(const gc::Contact&) {}
void gun_object::on_trigger_end(const gc::Contact&) {}
void gun_object::pickUp() {}
