#pragma once
// A thing lying in the world that goes into the backpack: standing at it shows a hint and its
// name; E, or the shared on-screen pick-up button, puts it into the lowest free slot.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

class Inventory;

class inventory_object : public gc::Component {
 public:
  gc::Ref<gc::GameObject> Player;     // found by tag on start
  gc::Ref<gc::GameObject> ui;         // the object tagged "canvas", found on start
  gc::Ref<gc::GameObject> sprite;     // hint shown while the player is in range
  gc::Ref<gc::GameObject> text;       // world label showing item_name
  std::string item_name;              // shown above the item and on the slot label
  bool canPickUp = false;             // the player is in range
  gc::Ref<gc::Button> pickUp_btn;     // the shared on-screen pick-up button, when there is one
  gc::Ref<Inventory> inventory;       // the player's backpack, found on start
  gc::TemplateRef backpack_template;  // the entry that goes into a slot

  void on_start() override;
  void on_frame() override;
  void on_trigger_persist(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  // Into the lowest free slot when the player is in range; with no free slot it stays.
  void pickUp();
  // Flings the item in a random direction and stops it 0.3 s later.
  void Throw();

  static void reflect(gc::Fields<inventory_object>& f);

 private:
  gc::Routine stop_throw();
};
