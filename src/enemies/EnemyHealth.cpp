#include "enemies/EnemyHealth.hpp"

GC_REGISTER_COMPONENT(EnemyHealth);

void EnemyHealth::reflect(gc::Fields<EnemyHealth>& f) {
  f.field("health", &EnemyHealth::health);
  f.field("isDead", &EnemyHealth::isDead);
}

void EnemyHealth::GiveDamage(float dmg, float spread) {
  if (isDead) return;
  float taken = dmg + (spread > 0 ? gc::random::range(-spread, spread) : 0.0f);
  health -= taken;
  if (health <= 0) {
    isDead = true;
    world().destroy(&game_object());
  }
}
