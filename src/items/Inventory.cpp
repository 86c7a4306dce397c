/*
 * Keeps the backpack's slot table and fills its slots. CheckSize reads the stored size, and
 * Backpack_size turns it into two lists of equal length, slots and isFull, which the other methods
 * index alike. put_into_slot takes the lowest free index, builds the entry under that slot and
 * gives its container the index and this backpack, so that release_slot can later clear the right
 * flag. The sizing has to run before anything is put in: with isFull empty, first_free_slot
 * reports no room.
 */
#include "items/Inventory.hpp"

#include <algorithm>
#include <optional>

#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "items/slot_contents.hpp"
#include "items/slot_label.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(Inventory);

void Inventory::reflect(gc::Fields<Inventory>& f) {
  GC_FIELD(f, canvas_slots);
  GC_FIELD(f, slot_objects);
  GC_FIELD(f, isFull);
  GC_FIELD(f, slots);
  GC_FIELD(f, size);
  GC_FIELD(f, chosen);
  GC_METHOD(f, Backpack_size);
  GC_METHOD(f, CheckSize);
  GC_METHOD(f, Reset_backpack);
  GC_METHOD(f, NextItem);
  GC_METHOD(f, UseChosen);
  GC_METHOD(f, DropChosen);
}

void Inventory::on_start() { CheckSize(); }

void Inventory::CheckSize() {
  size = progress::read(progress::backpack_size);
  Backpack_size();
}

// The shorter list decides: 6 slot objects and 4 HUD frames give 4 usable slots.
int Inventory::slots_that_exist() const { return static_cast<int>(std::min(slot_objects.size(), canvas_slots.size())); }

void Inventory::Backpack_size() {
  const int existing = slots_that_exist();
  if (size > existing) {
    gc::log_warning("backpack: stored \"backpack_size\" " + std::to_string(size) + " is more than the " +
                    std::to_string(existing) + " slots with HUD frames on " + game_object().name() + "; using " +
                    std::to_string(existing));
    size = existing;
  }
  // A negative size would become a huge count in the two assign calls.
  size = std::max(size, 0);
  isFull.assign(size, false);
  slots.assign(size, nullptr);
  for (int i = 0; i < size; ++i) {
    slots[i] = slot_objects[i];
    if (canvas_slots[i]) canvas_slots[i]->set_active(true);
    // Occupancy follows what the slot holds; a slot the scene left unset takes nothing.
    isFull[i] = !slots[i] || backpack::holds_item(*slots[i]);
  }
}

// Asks the world for the slot components instead of walking `slots`, so the usable size does not
// limit what is dropped.
void Inventory::Reset_backpack() {
  for (inventory_slot* slot : world().find_components<inventory_slot>()) slot->ClickToUnequip();
}

int Inventory::first_free_slot() const {
  for (size_t i = 0; i < isFull.size(); ++i)
    if (!isFull[i]) return static_cast<int>(i);
  return -1;
}

void Inventory::release_slot(int slot) {
  if (slot >= 0 && slot < static_cast<int>(isFull.size())) isFull[slot] = false;
}

namespace {
// The entry's icon: its plain image, or the button's own image when it has no other.
gc::Image* entry_image(const gc::GameObject& item) {
  // A button is an image too, so the cast is what tells a plain icon from the button's own
  // picture.
  std::vector<gc::Image*> images = item.get_components_in_children<gc::Image>(true);
  for (gc::Image* image : images)
    if (!dynamic_cast<gc::Button*>(image)) return image;
  return images.empty() ? nullptr : images.front();
}
}  // namespace

// Fills the entry's container and returns the slot label it should show; nothing when the
// template carries no container.
std::optional<std::string> Inventory::fill_container(gc::GameObject& item, const BackpackEntry& entry, int slot) {
  // Ammunition is looked for first, so a template carrying both containers is treated as
  // ammunition.
  if (auto* ammo = item.get_component_in_children<InventoryAmmoContainer>(true)) {
    ammo->ammo_type = entry.ammo_type;
    ammo->ammo_amount = entry.ammo_amount;
    ammo->item_name = entry.item_name;
    ammo->slot_num = slot;
    ammo->inventory = this;
    return backpack::ammo_label(entry.item_name, entry.ammo_amount);
  }
  if (auto* object = item.get_component_in_children<InventoryObjectContainer>(true)) {
    object->item_name = entry.item_name;
    object->slot_num = slot;
    object->inventory = this;
    return entry.item_name;
  }
  return std::nullopt;
}

gc::GameObject* Inventory::put_into_slot(const BackpackEntry& entry, gc::GameObject* world_item) {
  const int i = first_free_slot();
  if (i < 0) return nullptr;
  gc::GameObject* slot = slots[i].get();
  if (!slot) return nullptr;  // a slot object destroyed since the last resize
  gc::GameObject* item = world().instantiate(entry.backpack_template, slot->transform().position(), {}, slot);
  if (!item) return nullptr;  // instantiate has said why
  const std::optional<std::string> label = fill_container(*item, entry, i);
  // Only the new object exists so far; destroying it undoes the attempt, with the slot's flag, its
  // label and the pick-up still untouched.
  if (!label) {
    gc::log_warning("backpack: template \"" + entry.backpack_template.name +
                    "\" carries no item container; the item stays where it is");
    world().destroy(item);
    return nullptr;
  }
  if (gc::Image* image = entry_image(*item)) image->sprite = entry.sprite;
  backpack::set_slot_label(slot, *label);
  isFull[i] = true;
  // Comes after the entry is complete, because each earlier return promises the caller that the
  // world item is still there.
  if (world_item) world().destroy(world_item);
  return item;
}
