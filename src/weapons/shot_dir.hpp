#pragma once
// A projectile in flight: the one component of every shot, the player's and the enemies'. It
// flies along its own +x axis, knocks enemy bodies back, plays an impact sound on walls,
// hurts the avatar when it reaches it, and on impact stops, hides and fades, leaving an impact
// effect. Enemies and props take their damage from the projectile's tag themselves.
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

class player;

class shot_dir : public gc::Component {
 public:
  gc::TemplateRef shot_explode;           // impact effect spawned where the projectile stops
  float moveSpeed = 0;                    // world units per second along +x; 0 once stopped
  float thrust = 2;                       // speed given to a knocked-back enemy, units per second
  float knockTime = 0.2f;                 // seconds a knock-back lasts
  gc::Ref<gc::GameObject> shot_particle;  // trail emitter, stopped on impact
  gc::Ref<gc::GameObject> shot_light;     // switched off on impact
  float damage = 5;                       // dealt to the avatar on contact
  bool enemyOrBoss = false;               // fired by an enemy: flies through "enemy" and "Boss"
  gc::Ref<player> p;                      // the avatar, found on start

  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  void hit();
  gc::Routine KnockCo(gc::Ref<gc::Rigidbody> enemy);

  static void reflect(gc::Fields<shot_dir>& f);
};
