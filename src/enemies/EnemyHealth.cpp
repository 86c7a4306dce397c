#include "enemies/EnemyHealth.hpp"

GC_REGISTER_COMPONENT(EnemyHealth);

void EnemyHealth::reflect(gc::Fields<EnemyHealth>& f) {
  GC_FIELD(f, health);
  GC_FIELD(f, isDead);
}

void EnemyHealth::GiveDamage(float dmg, float dev) {
  if (isDead) return;
  // A hit takes a whole amount drawn from dmg to dmg + dev, halves to even.
  float drawn = dev > 0 ? gc::random::range(dmg, dmg + dev) : dmg;
  health -= static_cast<float>(gc::round_half_even(drawn));
  if (health <= 0) {
    isDead = true;
    world().destroy(&game_object());
  }
}
