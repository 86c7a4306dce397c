#pragma once
// A mover that keeps a band of distance to the player: it closes in while farther than
// stoppingDistance, holds between the two distances, and backs away, its back turned, while
// nearer than retreatDistance. It is also the boss's mover when the boss has no BossMovement.
// With retreatDistance above stoppingDistance there is no band to hold: it closes in down to
// the stopping distance and backs off from anything nearer.
#include "platform/core/engine.hpp"

class EnemyFollow : public gc::Component {
 public:
  float speed = 2;                    // world units per second
  float stoppingDistance = 3;         // farther than this it closes in
  float retreatDistance = 1.5f;       // nearer than this it backs away
  gc::Ref<gc::GameObject> HealthBar;  // kept level whenever the body turns
  gc::Ref<gc::GameObject> player;     // found by tag "Player" at creation

  void on_create() override;
  void on_frame() override;

  static void reflect(gc::Fields<EnemyFollow>& f);
};
