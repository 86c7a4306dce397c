#include "items/InventoryObjectContainer.hpp"

#include "items/Inventory.hpp"

GC_REGISTER_COMPONENT(InventoryObjectContainer);

void InventoryObjectContainer::reflect(gc::Fields<InventoryObjectContainer>& f) {
  GC_FIELD(f, item_name);
  GC_FIELD(f, world_template);
  GC_FIELD(f, Player);
  GC_FIELD(f, Guns);
  GC_FIELD(f, slot_num);
  GC_FIELD(f, inventory);
  GC_METHOD(f, Use);
  GC_METHOD(f, dropItem);
  GC_METHOD(f, SpawnItem);
}

// Stubs: the behaviour is being written; these only let the game link meanwhile.
void InventoryObjectContainer::on_start() {}
void InventoryObjectContainer::Use() {}
void InventoryObjectContainer::dropItem() {}
void InventoryObjectContainer::SpawnItem() {}
