#pragma once
// Ammunition in a backpack slot. Using it loads it into the reserve when it belongs to the
// weapon in hand; dropping it puts an ammunition pick-up back at the player's feet.
#include <string>

#include "platform/core/engine.hpp"

class Inventory;

class InventoryAmmoContainer : public gc::Component {
 public:
  int ammo_type = 0;    // weapon index the ammunition belongs to
  int ammo_amount = 0;  // cartridges held
  std::string item_name;
  gc::TemplateRef world_template;  // the ammunition pick-up a drop puts back
  gc::Ref<gc::GameObject> Player;
  gc::Ref<gc::GameObject> Guns;
  int slot_num = 0;
  gc::Ref<Inventory> inventory;

  void on_start() override;

  void Use();
  void dropItem();

  static void reflect(gc::Fields<InventoryAmmoContainer>& f);
};
