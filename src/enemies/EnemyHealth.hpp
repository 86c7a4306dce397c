#pragma once
// An enemy's health. For now: taking damage and dying at 0.
#include "platform/core/engine.hpp"

class EnemyHealth : public gc::Component {
 public:
  float health = 100;
  bool isDead = false;

  // Takes a whole amount drawn from dmg to dmg + dev (dmg alone when dev <= 0); at 0 or
  // below the enemy is dead and its object destroyed.
  void GiveDamage(float dmg, float dev);

  static void reflect(gc::Fields<EnemyHealth>& f);
};
