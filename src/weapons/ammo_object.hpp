#pragma once
// Ammunition lying on the floor. Taken with E or the pick-up button, it goes straight into
// the reserve when it belongs to the weapon in hand, else into the backpack: added to an
// entry of the same kind or put into the first free slot, whichever comes first.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

class Inventory;
class InventoryAmmoContainer;

class ammo_object : public gc::Component {
 public:
  gc::Ref<gc::GameObject> guns;    // the weapon manager's object, found by tag on start
  gc::Ref<gc::GameObject> Player;  // found by tag on start
  gc::Ref<gc::GameObject> sprite;  // prompt shown while the player stands on it
  int ammo_type = 0;               // weapon index this ammunition belongs to
  int ammo_amount = 0;             // cartridges
  gc::Ref<gc::GameObject> text;    // world label
  std::string item_name;
  gc::Ref<Inventory> inventory;       // the backpack on the avatar, found on start
  gc::TemplateRef backpack_template;  // the backpack entry: an InventoryAmmoContainer and an image
  bool canPickUp = false;
  gc::Ref<gc::Button> pickUp_btn;

  void on_start() override;
  void on_frame() override;
  void on_trigger_persist(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  void pickUp();

  static void reflect(gc::Fields<ammo_object>& f);

 private:
  // Each puts the cartridges somewhere and says whether it did.
  bool into_reserve();
  bool into_backpack();
  InventoryAmmoContainer* entry_of_same_kind(gc::GameObject& slot) const;
  bool new_entry(gc::GameObject& slot, int slot_num);
  // The slot's label: its first text.
  void label_slot(gc::GameObject& slot, int amount) const;
};
