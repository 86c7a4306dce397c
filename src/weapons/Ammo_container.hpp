#pragma once
// The ammunition an enemy gun drops, by the enemy gun's index (entry 0 when its own is empty).
#include <vector>

#include "platform/core/engine.hpp"

class Ammo_container : public gc::Component {
 public:
  std::vector<gc::TemplateRef> ammo;  // ammunition pick-up templates

  // The pick-up an enemy gun of this index drops: its own entry, else entry 0 (also for an
  // index past the list); empty when the list has neither.
  gc::TemplateRef for_enemy_gun(int enemy_gun) const;

  static void reflect(gc::Fields<Ammo_container>& f);
};
