#pragma once
// The table of enemy gun types on the gun's object, indexed by gun index.
#include <vector>

#include "enemies/EnemyGuns.hpp"
#include "platform/core/engine.hpp"

class enemyGunContainer : public gc::Component {
 public:
  std::vector<EnemyGuns> g;

  static void reflect(gc::Fields<enemyGunContainer>& f) { GC_FIELD(f, g); }
};
