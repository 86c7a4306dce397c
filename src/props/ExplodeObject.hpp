#pragma once
// An explosive barrel. Only one room setup in three has it: at start it rolls whether it
// exists and otherwise removes itself. A player projectile sets it off: the blast spawns its
// explosion, hurts every enemy-side health within `radius` (harder the closer it is), shakes
// the camera hard, plays "explosion2" and removes the barrel. The player and the breakable
// props are not hurt.
#include "platform/core/engine.hpp"

class ExplodeObject : public gc::Component {
 public:
  // The existence roll is an integer in 0..kExistRollMax; the barrel stays only on kExists.
  static constexpr int kExistRollMax = 2;
  static constexpr int kExists = 1;

  float radius = 5;                 // blast radius, world units
  gc::TemplateRef explosionEffect;  // the explosion, spawned where the barrel stood
  int exist = 0;                    // the existence roll, made at start

  void on_start() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  // The blast. A barrel goes off once: two shots arriving in the same physics step (the
  // barrel is removed only at the end of the frame) make one blast.
  void Explode();

  // The damage of the blast at distance d, drawn from the band d falls in: below 1.5, between
  // 1.5 and 3, between 3 and 5. The bands are open: exactly 1.5, exactly 3, and 5 or more,
  // fall in none and take 0, with no draw.
  static float blast_damage(float d);

  static void reflect(gc::Fields<ExplodeObject>& f);

 private:
  bool exploded_ = false;
};
