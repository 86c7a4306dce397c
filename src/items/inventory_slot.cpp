#include "items/inventory_slot.hpp"

#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"

GC_REGISTER_COMPONENT(inventory_slot);

void inventory_slot::reflect(gc::Fields<inventory_slot>& f) {
  GC_FIELD(f, ammocontainer);
  GC_FIELD(f, objectcontainer);
  GC_METHOD(f, ClickToUnequip);
  GC_METHOD(f, Use);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void inventory_slot::ClickToUnequip() {}
void inventory_slot::Use() {}
