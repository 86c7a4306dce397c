#pragma once
// A wanderer: it picks a spot within 3 units of where it stands, walks there at a speed rolled
// per spot (1 to 3 units a second), waits startWaitTime at it, and picks the next. Pressed
// against a wall, a gun, the floor's edge or another enemy it picks a new spot in every
// physics step of the contact; a prop it walks into breaks.
//
// While the avatar is switched off (a level being built behind the curtain) it stands, as
// every enemy does, and its first spot is picked once the avatar is on: so a wanderer draws
// nothing while the level's rooms roll which enemies they hold and of what kind.
#include "platform/core/engine.hpp"

class EnemyPatrol : public gc::Component {
 public:
  // The wander box reaches this far from where the spot is picked, on each axis.
  static constexpr float kWanderReach = 3;
  // A spot this close counts as reached.
  static constexpr float kSpotReached = 0.5f;

  float startWaitTime = 1;                       // pause at each spot, seconds
  gc::Ref<gc::GameObject> moveSpot;              // the marker of the current spot (not under the body)
  gc::Ref<gc::GameObject> HealthBar;             // kept level whenever the body turns
  float speed = 1;                               // rolled per spot
  float waitTime = 0;                            // pause left at the current spot
  float minX = 0, maxX = 0, minY = 0, maxY = 0;  // the current wander box

  void on_start() override;
  void on_frame() override;
  void on_solid_persist(const gc::Contact& contact) override;

  // A new spot in the box around the body, a new speed, and the body turned toward it.
  void move(gc::Ref<gc::GameObject> spot);

  static void reflect(gc::Fields<EnemyPatrol>& f);

 private:
  void begin();
  bool avatar_off() const;
  bool wandering_ = false;  // the first spot has been picked
};
