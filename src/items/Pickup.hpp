#pragma once
// A bare trigger that reserves a backpack slot: each time the player steps into it, the
// lowest free slot is marked full, with no item in it and no label change.
#include "platform/core/engine.hpp"

class Inventory;

class Pickup : public gc::Component {
 public:
  gc::Ref<Inventory> inventory;  // the player's backpack, found on start

  void on_start() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  static void reflect(gc::Fields<Pickup>& f) { GC_FIELD(f, inventory); }
};
