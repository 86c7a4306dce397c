#pragma once
// The health of every damageable enemy-side object: ordinary enemies, the boss and its towers.
// Stub for now: its fields are declared, and a hit takes a whole amount and destroys the
// object at 0; the bars, numbers, projectile contact and the death with its loot come next.
#include "platform/core/engine.hpp"

class guns;

class EnemyHealth : public gc::Component {
 public:
  float health = 100;                             // current health
  float maxHealth = 100;                          // health at start; health is clamped to it
  gc::Ref<gc::GameObject> Bar;                    // the immediate bar, scaled on x
  gc::Ref<gc::GameObject> OrangeBar;              // the trailing bar, eases toward Bar
  gc::Ref<gc::GameObject> HealthBar;              // the bar group ("healthbar_in" / "healthbar_out")
  gc::Ref<gc::GameObject> scene;                  // tagged "scene": holds the experience orb templates
  gc::Ref<gc::GameObject> Blood_particle_system;  // tagged "blood_particle_system"
  gc::TemplateRef FloatingText;                   // damage number
  gc::TemplateRef DieAnim;                        // spawned by the killing hit
  gc::Ref<guns> gun_manager;                      // the player's weapon manager: the damage in hand
  bool changing = false;                          // the bars are being updated each frame
  bool show = false;                              // the bar group is shown
  gc::TemplateRef DieParticles;                   // spawned with each orb at death
  gc::TemplateRef DmgParticles;                   // spawned at each hit
  gc::TemplateRef drop;                           // extra item dropped at death, or none
  gc::Ref<gc::GameObject> player;                 // tagged "Player"
  bool isPlaying = false;                         // death has run

  // Takes a whole amount drawn from dmg to dmg + dev (dmg alone when dev <= 0); at 0 or
  // below the enemy is dead and its object destroyed.
  void GiveDamage(float dmg, float dev);

  static void reflect(gc::Fields<EnemyHealth>& f);
};
