#include "items/Inventory.hpp"

GC_REGISTER_COMPONENT(Inventory);

void Inventory::reflect(gc::Fields<Inventory>& f) {
  GC_FIELD(f, canvas_slots);
  GC_FIELD(f, slot_objects);
  GC_FIELD(f, isFull);
  GC_FIELD(f, slots);
  GC_FIELD(f, size);
  GC_METHOD(f, Backpack_size);
  GC_METHOD(f, CheckSize);
  GC_METHOD(f, Reset_backpack);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void Inventory::on_start() {}
void Inventory::Backpack_size() {}
void Inventory::CheckSize() {}
void Inventory::Reset_backpack() {}
