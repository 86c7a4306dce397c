#pragma once
// One backpack slot. Its button drops the item it holds; its label names the item.
#include "platform/core/engine.hpp"

class InventoryAmmoContainer;
class InventoryObjectContainer;

class inventory_slot : public gc::Component {
 public:
  gc::Ref<InventoryAmmoContainer> ammocontainer;      // the container last dropped from here
  gc::Ref<InventoryObjectContainer> objectcontainer;  // the same, for ordinary items

  // Drops the slot's item at the player's feet and labels the slot "Empty".
  void ClickToUnequip();
  // Labels the slot "Empty" when it holds a container; called by an item that is used up.
  void Use();

  static void reflect(gc::Fields<inventory_slot>& f);
};
