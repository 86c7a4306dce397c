/*
 * Turns ammunition on the floor into reserve cartridges or a backpack entry. The trigger callbacks
 * hand canPickUp to the pick_up helpers, on_frame offers the pick-up while it is set, and pickUp
 * does the taking. The reserve of the weapon in hand is tried first, then the backpack, and the
 * object is destroyed only when one of them took the cartridges. Inventory's slots and isFull are
 * used as parallel lists, so both must change together.
 */
#include "weapons/ammo_object.hpp"

#include "common/tags.hpp"
#include "items/Inventory.hpp"
#include "items/InventoryAmmoContainer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "weapons/guns.hpp"
#include "weapons/pick_up_prompt.hpp"

GC_REGISTER_COMPONENT(ammo_object);

void ammo_object::reflect(gc::Fields<ammo_object>& f) {
  GC_FIELD(f, guns);
  GC_FIELD(f, Player);
  GC_FIELD(f, sprite);
  GC_FIELD(f, ammo_type);
  GC_FIELD(f, ammo_amount);
  GC_FIELD(f, text);
  GC_FIELD(f, item_name);
  GC_FIELD(f, inventory);
  GC_FIELD(f, backpack_template);
  GC_FIELD(f, canPickUp);
  GC_FIELD(f, pickUp_btn);
  GC_METHOD(f, pickUp);
}

void ammo_object::on_start() {
  guns = world().find_with_tag(tags::gun_manager);
  Player = world().find_with_tag(tags::Player);
  if (Player) inventory = Player->get_component<Inventory>();
  pickUp_btn = pick_up::find_button(world());
}

void ammo_object::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player)
    pick_up::ready(canPickUp, sprite.get(), text.get(), pick_up::ammo_label(item_name, ammo_amount));
}

void ammo_object::on_trigger_end(const gc::Contact& contact) {
  if (contact.other_tag == tags::Player) pick_up::not_ready(canPickUp, sprite.get());
}

void ammo_object::on_frame() {
  if (canPickUp) pick_up::offer(pickUp_btn.get(), this);
}

void ammo_object::pickUp() {
  if (!canPickUp) return;
  // The backpack is tried only when the reserve refuses, so the cartridges are never counted
  // twice.
  if (into_reserve() || into_backpack()) {
    // Cleared along with the destroy request, so a second call before the object is gone gives
    // nothing more.
    canPickUp = false;
    world().destroy(&game_object());
  }
  // A full backpack with no entry of this kind leaves the pick-up where it is, still ready.
}

bool ammo_object::into_reserve() {
  ::guns* hand = guns ? guns->get_component<::guns>() : nullptr;
  // No weapon manager counts as no match, which sends the cartridges on to the backpack.
  if (!hand || hand->actual_gun != ammo_type) return false;
  // The magazine is left alone: the cartridges go in with the next reload.
  hand->update_ammo_bar();
  hand->maxammo += ammo_amount;
  hand->ammo_status();
  return true;
}

// First fit: slot by slot, the first that holds this kind of ammunition or is free takes it.
bool ammo_object::into_backpack() {
  if (!inventory) return false;
  std::vector<gc::Ref<gc::GameObject>>& slots = inventory->slots;
  // A reference, so that marking a slot full below changes the inventory's own list.
  std::vector<bool>& full = inventory->isFull;
  for (size_t i = 0; i < slots.size() && i < full.size(); ++i) {
    gc::GameObject* slot = slots[i].get();
    if (!slot) continue;
    // Looked for before the free test, slot by slot. If slot 0 holds something else, slot 1 is
    // free and slot 2 has this kind, slot 1 gets a new entry and slot 2 is not reached.
    if (InventoryAmmoContainer* entry = entry_of_same_kind(*slot)) {
      // An entry of 10 and a pick-up of 5 become 15, with the label rewritten to match.
      entry->ammo_amount += ammo_amount;
      label_slot(*slot, entry->ammo_amount);
      return true;
    }
    // The slot is marked full only after the entry was really made; if that fails, the search goes
    // on to the next slot.
    if (!full[i] && new_entry(*slot, static_cast<int>(i))) {
      full[i] = true;
      return true;
    }
  }
  return false;
}

InventoryAmmoContainer* ammo_object::entry_of_same_kind(gc::GameObject& slot) const {
  for (InventoryAmmoContainer* entry : slot.get_components_in_children<InventoryAmmoContainer>(true))
    // An entry used up this frame is still there until the frame ends; adding to it would lose the cartridges.
    if (entry->ammo_type == ammo_type && !entry->game_object().destroy_pending()) return entry;
  return nullptr;
}

bool ammo_object::new_entry(gc::GameObject& slot, int slot_num) {
  gc::GameObject* item =
      world().instantiate(backpack_template, slot.transform().position(), slot.transform().rotation(), &slot);
  if (!item) return false;
  // The template's own placement inside the slot.
  const gc::BlueprintNode& root = backpack_template.blueprint->roots.front();
  // The object was created with the slot's world position and rotation; these two calls replace
  // them with the template root's values, taken relative to the slot.
  item->transform().set_local_position(root.position);
  item->transform().set_local_euler_angles(root.rotation);
  if (auto* entry = item->get_component_in_children<InventoryAmmoContainer>(true)) {
    // The pick-up is destroyed after this, so the entry needs its own copy of the data. Later
    // pick-ups match on ammo_type and add to ammo_amount.
    entry->ammo_type = ammo_type;
    entry->ammo_amount = ammo_amount;
    entry->item_name = item_name;
    entry->slot_num = slot_num;
  }
  auto* icon = item->get_component_in_children<gc::Image>(true);
  auto* own_sprite = get_component<gc::SpriteRenderer>();
  // Lacking either part, the entry keeps the template's own picture.
  if (icon && own_sprite) icon->sprite = own_sprite->sprite;
  label_slot(slot, ammo_amount);
  return true;
}

void ammo_object::label_slot(gc::GameObject& slot, int amount) const {
  if (auto* label = slot.get_component_in_children<gc::Text>(true))
    label->text = pick_up::ammo_label(item_name, amount);
}
