#pragma once
// A rusher: it runs straight at the player, twice as fast while it is kRushDistance or more
// away, and keeps pushing at its plain speed once nearer.
#include "platform/core/engine.hpp"

class EnemyRush : public gc::Component {
 public:
  static constexpr float kRushDistance = 1.5f;

  float speed = 2;                    // world units per second, doubled while far
  gc::Ref<gc::GameObject> HealthBar;  // kept level whenever the body turns
  gc::Ref<gc::GameObject> player;     // found by tag "Player" at start
  gc::Ref<gc::GameObject> parent;     // the object moved: the rusher's own, set at start

  void on_start() override;
  void on_frame() override;

  static void reflect(gc::Fields<EnemyRush>& f);

 private:
  void step_toward(gc::GameObject& body, gc::Vec2 them);
};
