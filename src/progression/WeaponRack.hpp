#pragma once
// Where the weapons bought in the hub's shop reach the player: a rack in the level's start
// room lays a floor pick-up of every weapon whose shop key is set, side by side along x and
// centred on the rack, when the room starts. The pick-ups are children of the rack, so they
// travel and go with the room. A weapon not bought leaves no gap.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

class WeaponRack : public gc::Component {
 public:
  std::vector<gc::TemplateRef> weapons;  // the floor pick-ups, in the shop's order
  std::vector<std::string> item_prefs;   // the shop key of each; its pick-up is laid when it is set
  float spacing = 1.4f;                  // world units between two pick-ups

  void on_start() override;

  static void reflect(gc::Fields<WeaponRack>& f);
};
