#pragma once
// An ordinary item (a potion, a disc, a story item) in a backpack slot.
#include <string>

#include "platform/core/engine.hpp"

class Inventory;

class InventoryObjectContainer : public gc::Component {
 public:
  std::string item_name;           // shown on the slot label
  gc::TemplateRef world_template;  // what a drop puts back into the world
  gc::Ref<gc::GameObject> Player;  // found by tag on start
  gc::Ref<gc::GameObject> Guns;    // the weapon manager's object, found by tag on start
  int slot_num = 0;                // the slot that holds it
  gc::Ref<Inventory> inventory;    // found on start

  void on_start() override;

  // Frees the slot and removes the item: it has been used up.
  void Use();
  // Puts the item back into the world at the player's feet, then frees the slot.
  void dropItem();
  void SpawnItem();

  static void reflect(gc::Fields<InventoryObjectContainer>& f);
};
