#include "weapons/ammo_object.hpp"

#include "items/Inventory.hpp"

GC_REGISTER_COMPONENT(ammo_object);

void ammo_object::reflect(gc::Fields<ammo_object>& f) {
  GC_FIELD(f, guns);
  GC_FIELD(f, Player);
  GC_FIELD(f, sprite);
  GC_FIELD(f, ammo_type);
  GC_FIELD(f, ammo_amount);
  GC_FIELD(f, text);
  GC_FIELD(f, item_name);
  GC_FIELD(f, inventory);
  GC_FIELD(f, backpack_template);
  GC_FIELD(f, canPickUp);
  GC_FIELD(f, pickUp_btn);
  GC_METHOD(f, pickUp);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void ammo_object::on_start() {}
void ammo_object::on_frame() {}
void ammo_object::on_trigger_persist(const gc::Contact&) {}
void ammo_object::on_trigger_end(const gc::Contact&) {}
void ammo_object::pickUp() {}
