#include "items/InventoryAmmoContainer.hpp"

#include "items/Inventory.hpp"

GC_REGISTER_COMPONENT(InventoryAmmoContainer);

void InventoryAmmoContainer::reflect(gc::Fields<InventoryAmmoContainer>& f) {
  GC_FIELD(f, ammo_type);
  GC_FIELD(f, ammo_amount);
  GC_FIELD(f, item_name);
  GC_FIELD(f, world_template);
  GC_FIELD(f, Player);
  GC_FIELD(f, Guns);
  GC_FIELD(f, slot_num);
  GC_FIELD(f, inventory);
  GC_METHOD(f, Use);
  GC_METHOD(f, dropItem);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void InventoryAmmoContainer::on_start() {}
void InventoryAmmoContainer::Use() {}
void InventoryAmmoContainer::dropItem() {}
