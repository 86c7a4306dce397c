#pragma once
// The backpack: a short row of item slots on the HUD, on the avatar's object (so it survives
// scene loads with it). The number of usable slots is the "backpack_size" skill. Each slot
// holds at most one item object, a child of the slot object; ammunition of one kind stacks
// inside one item.
#include <vector>

#include "platform/core/engine.hpp"

class Inventory : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> canvas_slots;  // the HUD frames, in slot order
  std::vector<gc::Ref<gc::GameObject>> slot_objects;  // every possible slot, in slot order
  std::vector<bool> isFull;                           // occupancy of each usable slot
  std::vector<gc::Ref<gc::GameObject>> slots;         // the usable slots: slots[i] = slot object i
  int size = 1;                                       // number of usable slots

  void on_start() override;

  void Backpack_size();
  void CheckSize();
  void Reset_backpack();

  static void reflect(gc::Fields<Inventory>& f);
};
