#include "items/inventory_slot.hpp"

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/slot_contents.hpp"
#include "items/slot_label.hpp"

GC_REGISTER_COMPONENT(inventory_slot);

void inventory_slot::reflect(gc::Fields<inventory_slot>& f) {
  GC_FIELD(f, ammocontainer);
  GC_FIELD(f, objectcontainer);
  GC_METHOD(f, ClickToUnequip);
  GC_METHOD(f, Use);
}

namespace {
void play_drop_sound() {
  if (AudioManager* registry = AudioManager::instance()) registry->Play(sounds::drop_item);
}
}  // namespace

void inventory_slot::ClickToUnequip() {
  gc::GameObject* item = nullptr;
  if (auto* ammo = backpack::held<InventoryAmmoContainer>(game_object())) {
    play_drop_sound();
    ammocontainer = ammo;
    item = &ammo->game_object();
    ammo->dropItem();
  } else if (auto* object = backpack::held<InventoryObjectContainer>(game_object())) {
    play_drop_sound();
    objectcontainer = object;
    item = &object->game_object();
    object->dropItem();
  } else {
    return;  // an empty slot: nothing to drop
  }
  // An item that could not be put down (its template is missing) keeps its slot and label.
  if (item->destroy_pending()) backpack::set_slot_label(&game_object(), backpack::empty_label);
}

void inventory_slot::Use() {
  // The item calls this in the same call in which it destroys itself, so it still counts.
  const bool holds = backpack::held<InventoryAmmoContainer>(game_object(), true) ||
                     backpack::held<InventoryObjectContainer>(game_object(), true);
  if (holds) backpack::set_slot_label(&game_object(), backpack::empty_label);
}
