/*
 * Turns a backpack entry of ammunition into reserve cartridges, or back into a pick-up on the
 * floor. Both ways fill in missing links, do their work and leave the slot last, so an early
 * return keeps the entry and its slot as they were. Kind, amount, name and slot number come from
 * Inventory::put_into_slot, which writes them when it makes the entry.
 */
#include "items/InventoryAmmoContainer.hpp"

#include "items/Inventory.hpp"
#include "items/container_links.hpp"
#include "items/inventory_slot.hpp"
#include "progression/progress_keys.hpp"
#include "story/tut_click.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/guns.hpp"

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

namespace {
// The tutorial waits for the player to use backpack ammunition, fitting or not, through its
// click marker.
void tell_tutorial_ammunition_used(gc::World& world) {
  if (!progress::tutorial_pending()) return;
  if (tut_click* marker = world.find_component<tut_click>()) marker->Click();
}
}  // namespace

void InventoryAmmoContainer::on_start() { backpack::find_links(Player, Guns, inventory); }

void InventoryAmmoContainer::Use() {
  tell_tutorial_ammunition_used(world());
  backpack::find_links(Player, Guns, inventory);
  guns* weapons = Guns ? Guns->get_component<guns>() : nullptr;
  // Ammunition for another weapon stays in the backpack until that weapon is in hand.
  if (!weapons || weapons->actual_gun != ammo_type) return;
  // The whole amount moves at once: a reserve of 30 and an entry of 12 give 42, with nothing left
  // in the slot.
  weapons->maxammo += ammo_amount;
  weapons->update_ammo_bar();
  weapons->ammo_status();
  // The slot component is searched from the entry's parent upwards; when there is none, the entry
  // is still used up.
  gc::GameObject* slot = game_object().parent();
  if (auto* slot_component = slot ? slot->get_component_in_parent<inventory_slot>() : nullptr) slot_component->Use();
  backpack::leave_slot(*this, inventory.get(), slot_num);
}

void InventoryAmmoContainer::dropItem() {
  backpack::find_links(Player, Guns, inventory);
  gc::GameObject* dropped = backpack::spawn_at_player(world_template, Player.get(), item_name);
  if (!dropped) return;
  // The pick-up takes this entry's values over the template's, so 12 cartridges go back as 12.
  if (auto* pick_up = dropped->get_component<ammo_object>()) {
    pick_up->ammo_type = ammo_type;
    pick_up->ammo_amount = ammo_amount;
    pick_up->item_name = item_name;
  }
  backpack::leave_slot(*this, inventory.get(), slot_num);
}
