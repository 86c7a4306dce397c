/*
 * Offers three actions on an ordinary entry, built from the shared helpers: Use only leaves the
 * slot, SpawnItem only puts a copy into the world, and dropItem does both. What an item does for
 * the player is not applied here.
 */
#include "items/InventoryObjectContainer.hpp"

#include "items/Inventory.hpp"
#include "items/container_links.hpp"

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

void InventoryObjectContainer::on_start() { backpack::find_links(Player, Guns, inventory); }

void InventoryObjectContainer::Use() {
  backpack::find_links(Player, Guns, inventory);
  backpack::leave_slot(*this, inventory.get(), slot_num);
}

void InventoryObjectContainer::dropItem() {
  backpack::find_links(Player, Guns, inventory);
  // The copy is made first; if that fails, the entry keeps its slot and the item is not lost.
  if (!backpack::spawn_at_player(world_template, Player.get(), item_name)) return;
  backpack::leave_slot(*this, inventory.get(), slot_num);
}

void InventoryObjectContainer::SpawnItem() {
  backpack::find_links(Player, Guns, inventory);
  backpack::spawn_at_player(world_template, Player.get(), item_name);
}
