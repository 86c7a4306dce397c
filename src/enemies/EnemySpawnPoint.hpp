#pragma once
// A placement marker for an enemy. One that overlaps a wall removes itself, so that no enemy
// is placed inside a wall.
#include "platform/core/engine.hpp"

class EnemySpawnPoint : public gc::Component {
 public:
  void on_trigger_persist(const gc::Contact& contact) override;

  static void reflect(gc::Fields<EnemySpawnPoint>&) {}
};
