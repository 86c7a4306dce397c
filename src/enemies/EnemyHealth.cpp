#include "enemies/EnemyHealth.hpp"

#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(EnemyHealth);

void EnemyHealth::reflect(gc::Fields<EnemyHealth>& f) {
  GC_FIELD(f, health);
  GC_FIELD(f, maxHealth);
  GC_FIELD(f, Bar);
  GC_FIELD(f, OrangeBar);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, scene);
  GC_FIELD(f, Blood_particle_system);
  GC_FIELD(f, FloatingText);
  GC_FIELD(f, DieAnim);
  GC_FIELD(f, gun_manager);
  GC_FIELD(f, changing);
  GC_FIELD(f, show);
  GC_FIELD(f, DieParticles);
  GC_FIELD(f, DmgParticles);
  GC_FIELD(f, drop);
  GC_FIELD(f, player);
  GC_FIELD(f, isPlaying);
}

// Stub until the bars and the death land: a hit takes its whole amount and 0 destroys at once.
void EnemyHealth::GiveDamage(float dmg, float dev) {
  if (isPlaying) return;
  float drawn = dev > 0 ? gc::random::range(dmg, dmg + dev) : dmg;
  health -= static_cast<float>(gc::round_half_even(drawn));
  if (health <= 0) {
    isPlaying = true;
    world().destroy(&game_object());
  }
}
