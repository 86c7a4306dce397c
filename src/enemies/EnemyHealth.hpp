#pragma once
// An enemy's health. For now: taking damage and dying at 0.
#include "platform/core/engine.hpp"

class EnemyHealth : public gc::Component {
 public:
  float health = 100;
  bool isDead = false;

  // dmg points, spread by up to +-spread points.
  void GiveDamage(float dmg, float dev);

  static void reflect(gc::Fields<EnemyHealth>& f);
};
