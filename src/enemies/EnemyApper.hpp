#pragma once
// One enemy kind: its animation set, speed, fire delay and health (set in the scene).
#include "platform/anim/anim_library.hpp"
#include "platform/core/reflection.hpp"

struct EnemyApper {
  gc::AnimControllerRef anim;  // the kind's animation set
  float speed = 2;             // world units per second
  float shotDelay = 1;         // seconds between the gun's shots
  float health = 100;          // starting health

  static void reflect(gc::Fields<EnemyApper>& f) {
    GC_FIELD(f, anim);
    GC_FIELD(f, speed);
    GC_FIELD(f, shotDelay);
    GC_FIELD(f, health);
  }
};
