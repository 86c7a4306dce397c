/*
 * Reserves a slot by its flag alone; with no item behind it, the mark is lost when Backpack_size
 * rebuilds the occupancy. A full backpack is left unchanged.
 */
#include "items/Pickup.hpp"

#include "common/tags.hpp"
#include "items/Inventory.hpp"

GC_REGISTER_COMPONENT(Pickup);

void Pickup::on_start() {
  gc::GameObject* player = world().find_with_tag(tags::Player);
  inventory = player ? player->get_component<Inventory>() : nullptr;
}

void Pickup::on_trigger_begin(const gc::Contact& contact) {
  if (contact.other_tag != tags::Player || !inventory) return;
  const int slot = inventory->first_free_slot();
  if (slot >= 0) inventory->isFull[slot] = true;
}
