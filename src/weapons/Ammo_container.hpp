#pragma once
// The ammunition an enemy gun drops, by the enemy gun's index (entry 0 when its own is empty).
#include <vector>

#include "platform/core/engine.hpp"

class Ammo_container : public gc::Component {
 public:
  std::vector<gc::TemplateRef> ammo;  // ammunition pick-up templates

  static void reflect(gc::Fields<Ammo_container>& f);
};
