#pragma once
// A weapon lying on the floor. Standing on it shows a prompt with its name; E or the shared
// on-screen pick-up button puts the weapon into the hand with the ammunition it carries, and
// the weapon held until then drops in its place.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

class gun_object : public gc::Component {
 public:
  gc::Ref<gc::GameObject> Player;  // found by tag on start
  gc::Ref<gc::GameObject> guns;    // the weapon manager's object, found by tag on start
  int number_of_gun = 0;           // weapon number (catalogue index + 1)
  int ammo = 0;                    // magazine contents it carries
  int maxammo = 0;                 // reserve it carries
  int magazine = 0;                // magazine capacity of the weapon
  gc::Ref<gc::GameObject> sprite;  // prompt shown while the player stands on it
  gc::Ref<gc::GameObject> text;    // world label showing item_name
  std::string item_name;           // display name, also shown on the HUD
  gc::Ref<gc::Button> pickUp_btn;  // the shared on-screen pick-up button, when the scene has one
  bool canPickUp = false;          // the player stands on it

  void on_start() override;
  void on_frame() override;
  void on_trigger_persist(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  void pickUp();

  static void reflect(gc::Fields<gun_object>& f);
};
