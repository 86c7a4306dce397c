// The backpack's chosen slot and the controls that act on it (Inventory.hpp).
#include "items/Inventory.hpp"
#include "items/inventory_slot.hpp"
#include "items/slot_contents.hpp"
#include "platform/input/bindings.hpp"
#include "player/player.hpp"

namespace {

// The backpack controls are what the player has in hand: a controller in use, or keys bound
// to them on the keyboard. Not under a menu (the cursor is up), where the highlight is the
// menu's, nor in touch play, where the fingers tap the slots.
bool choice_shown(const gc::Input& in) {
  if (in.touch_mode() || in.cursor_visible()) return false;
  if (in.device_in_use() == gc::Device::pad) return in.pad_connected();
  for (gc::Action a : {gc::Action::NextItem, gc::Action::UseItem, gc::Action::DropItem})
    if (in.bindings().get(a, gc::Bindings::Side::keyboard).kind != gc::Control::Kind::none) return true;
  return false;
}

}  // namespace

void Inventory::on_frame() {
  keep_choice_on_an_item();
  gc::Input* in = gc::input();
  const player* avatar = game_object().get_component<player>();
  if (in && (!avatar || !avatar->isPaused)) {
    if (in->get_action_down(gc::Action::NextItem)) NextItem();
    if (in->get_action_down(gc::Action::UseItem)) UseChosen();
    if (in->get_action_down(gc::Action::DropItem)) DropChosen();
  }
  show_choice();
}

int Inventory::full_slot_from(int from) const {
  const int n = static_cast<int>(slots.size());
  for (int k = 0; k < n; ++k) {
    const int i = ((from + k) % n + n) % n;
    if (slots[i] && backpack::holds_item(*slots[i])) return i;
  }
  return -1;
}

gc::GameObject* Inventory::chosen_slot() const {
  if (chosen < 0 || chosen >= static_cast<int>(slots.size()) || !slots[chosen]) return nullptr;
  return backpack::holds_item(*slots[chosen]) ? slots[chosen].get() : nullptr;
}

// An emptied choice (the item used or dropped, the backpack made smaller) moves on to the next
// item, so the controls never act on nothing while something is carried.
void Inventory::keep_choice_on_an_item() {
  if (chosen_slot()) return;
  if (const int next = full_slot_from(chosen); next >= 0) chosen = next;
}

void Inventory::NextItem() {
  if (const int next = full_slot_from(chosen + 1); next >= 0) chosen = next;
}

void Inventory::UseChosen() {
  keep_choice_on_an_item();
  gc::GameObject* slot = chosen_slot();
  if (!slot) return;
  gc::Component* container = backpack::held<InventoryAmmoContainer>(*slot);
  if (!container) container = backpack::held<InventoryObjectContainer>(*slot);
  // The entry's own button is what a click uses; a carried-only item has none.
  gc::Button* entry = container ? container->game_object().get_component<gc::Button>() : nullptr;
  if (entry && entry->interactable && entry->active_and_enabled()) entry->click();
}

void Inventory::DropChosen() {
  keep_choice_on_an_item();
  gc::GameObject* slot = chosen_slot();
  if (auto* frame = slot ? slot->get_component<inventory_slot>() : nullptr) frame->ClickToUnequip();
}

void Inventory::show_choice() {
  gc::Input* in = gc::input();
  gc::GameObject* slot = in && choice_shown(*in) ? chosen_slot() : nullptr;
  gc::Button* frame = slot ? slot->get_component<gc::Button>() : nullptr;
  if (highlighted_ && highlighted_.get() != frame) highlighted_->set_highlighted(false);
  if (frame) frame->set_highlighted(true);
  highlighted_ = frame;
}
