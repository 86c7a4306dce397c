#pragma once
// The backpack: a short row of item slots on the HUD, on the avatar's object (so it survives
// scene loads with it). The number of usable slots is the "backpack_size" skill. Each slot
// holds at most one item object, a child of the slot object; ammunition of one kind stacks
// inside one item.
//
// The mouse and the fingers use an item by clicking it and drop it by clicking its frame. A
// controller (or keys bound to them) has the backpack controls instead: next (RB) moves the
// choice to the next slot that holds something, use (LB) does what a click on the chosen item
// does (drinks a potion, hands in a disc, loads ammunition; an item that is only carried has
// no use) and drop (LT) puts it back on the floor. While those are the controls in use the
// chosen slot's frame is highlighted. Like the avatar's other controls they wait while it is
// held (the pause, a dialogue, its death).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"

// What a pick-up hands to the backpack: the entry's template (an image, a button and one
// container, of ammunition or of an ordinary item) and what the container and label show.
struct BackpackEntry {
  gc::TemplateRef backpack_template;
  std::string item_name;
  gc::SpriteRef sprite;  // the world item's own sprite, shown on the entry's image
  int ammo_type = 0;     // ammunition entries only
  int ammo_amount = 0;   // ammunition entries only
};

class Inventory : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> canvas_slots;  // the HUD frames, in slot order
  std::vector<gc::Ref<gc::GameObject>> slot_objects;  // every possible slot, in slot order
  std::vector<bool> isFull;                           // occupancy of each usable slot
  std::vector<gc::Ref<gc::GameObject>> slots;         // the usable slots: slots[i] = slot object i
  int size = 1;                                       // number of usable slots
  int chosen = 0;  // the slot the backpack controls act on; moves on when it is emptied

  void on_start() override;
  void on_frame() override;

  // Rebuilds the usable slots from `size`. A slot that still holds an item stays full, so a
  // resize with items in the backpack never lets a second item into an occupied slot. A
  // `size` beyond the slot objects or HUD frames the scene has is cut to what exists.
  void Backpack_size();
  // Re-reads "backpack_size" (after a skill purchase) and rebuilds the slots.
  void CheckSize();
  // Drops every slot's item at the player's feet (respawn after death).
  void Reset_backpack();

  // The lowest usable slot that is free, -1 when every one is full.
  int first_free_slot() const;
  // Marks a slot free. An index past the usable slots (an item left behind in a slot that a
  // smaller backpack no longer uses) has no entry to clear.
  void release_slot(int slot);
  // Puts a new entry into the lowest free slot: the entry's object under slots[i], its
  // container filled in (name, slot, and for ammunition kind and amount), its image showing
  // the sprite, the slot label written, the slot marked full, and `world_item` (the pick-up
  // it came from, may be null) destroyed. Returns the new item object; null when every slot
  // is full or the template carries no container, and then the world item stays.
  gc::GameObject* put_into_slot(const BackpackEntry& entry, gc::GameObject* world_item);

  // The backpack controls: the next slot holding an item (wrapping), the chosen item used as
  // a click on it would, and the chosen item dropped as a click on its frame would.
  void NextItem();
  void UseChosen();
  void DropChosen();

  static void reflect(gc::Fields<Inventory>& f);

 private:
  // The first usable slot holding an item from `from` on (wrapping), -1 when none does.
  int full_slot_from(int from) const;
  gc::GameObject* chosen_slot() const;  // the chosen slot when it holds an item
  void keep_choice_on_an_item();
  void show_choice();
  gc::Ref<gc::Button> highlighted_;
  int slots_that_exist() const;
  std::optional<std::string> fill_container(gc::GameObject& item, const BackpackEntry& entry, int slot);
};
