#pragma once
// The health of every damageable enemy-side object: ordinary enemies, the boss and its towers.
// It takes the player's projectiles by their tag (the damage of the weapon in hand, spread by
// the "dev" skill), punches, explosions and the death blast through GiveDamage; shows an
// immediate bar and a trailing orange one, pops a damage number, and once the trailing bar has
// run out kills the enemy: a camera shake, blood, experience orbs, an optional drop, an
// ammunition roll, a death sound and the removal of the whole enemy.
//
// A killed enemy is dying until its orange bar arrives: it still walks and turns, hits of any
// kind pass it without effect, and its gun has stopped.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"

class guns;
namespace gc {
class SpriteRenderer;
}

class EnemyHealth : public gc::Component {
 public:
  // The bars ease toward the health at this fraction per second of frame time.
  static constexpr float kOrangeBarRate = 4;
  // The orange bar has arrived once it is this close to the health ratio.
  static constexpr float kBarArrived = 0.001f;
  // Seconds the bar group stays shown after the hit that showed it.
  static constexpr float kBarShownSeconds = 3;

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

  // The body's sprite and its own material, and the hit flash an enemy animation may put on
  // it (ResetMaterial puts the default back).
  gc::Ref<gc::SpriteRenderer> sprite;
  const gc::Material* defaultMaterial = nullptr;
  const gc::Material* whiteMaterial = nullptr;

  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  // A hit of d, drawn from dmg to dmg + dev: while health - d stays above 0 the whole number
  // nearest d is taken (halves to even), else health drops to 0 with the death animation.
  // Punches, explosions and the death blast call it whatever the enabled flag. A dying or dead
  // enemy takes no hit at all: no particles, no number, no second death animation.
  void GiveDamage(float dmg, float dev);
  // At 0 or below (the killing hit came, the trailing bar may still be running down), or dead.
  bool dying() const { return health <= 0 || isPlaying; }
  // One step of the bars; the death once the trailing bar has caught up with an empty bar.
  void UpdateHealthBar();
  // Death: does nothing while health > 0, nor a second time. Removes the enemy root (this
  // object's parent, or this object when it has none) at the end of the frame.
  void Die();
  void SpawnExp();
  void showBar();
  void hideBar();
  void PlaySound();
  // The hit flash: the white material on the sprite until ResetMaterial. The enemy's own
  // animation does both (its hurt and death states), so a flash always ends with its clip.
  void FlashWhite();
  void ResetMaterial();
  // The bar group: shown for kBarShownSeconds from the hit that showed it, then hidden.
  gc::Routine Timer();

  // The spread of a projectile hit of damage dmg: dmg / "dev", rounded half to even; a stored
  // "dev" of 0 or below reads as the default 10.
  static int projectile_spread(float dmg);

  // Sets the float parameter name of the body's animation to value, where the body has an
  // animator whose controller declares it (the boss and its towers may not): the enemy
  // kinds' controllers play "shoot" and "hurt" once per cue and clear it themselves, and
  // hold "death" while "die" stays set.
  static void cue(gc::GameObject* body, const char* name, float value);

  static void reflect(gc::Fields<EnemyHealth>& f);

 private:
  // The long-lived objects this component talks to, looked up where still missing.
  void find_links();
  // Blood from the body, sprayed away from the player.
  void bleed();
  // The projectiles that have hit and are still about: one that reaches this component twice
  // (through a trigger under the body, then the body's own collider) is still one hit.
  std::vector<gc::Ref<gc::GameObject>> struck_;
  double bar_hides_at_ = 0;  // when the running bar cycle hides the bar
  bool dying_look_ = false;  // "die" was cued on the body
};
