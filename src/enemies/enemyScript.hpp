#pragma once
// An ordinary enemy's brain, on the enemy body. Each physics step it looks for the player
// inside its sight angle and range (a ray must reach the player first), then runs its state:
// patrol the path, chase and shoot, search the place where the player was lost, sweep its
// gaze, and back to patrol. A chase that has lost sight of the player for a second turns into
// the search; one that has walked into something for a second steps aside and tries again;
// standing at its distance the enemy shifts from side to side between volleys. It points the gun and the vision cone at
// its aim point, permits the gun to fire while chasing, and sets the player's in-combat flag that locks the room. At
// start it rolls whether the enemy exists (nine in ten do) and which kind it is.
#include <vector>

#include "enemies/EnemyApper.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/layer_mask.hpp"

class enemy_gun_face;
class FieldOfView;
class player;

class enemyScript : public gc::Component {
 public:
  enum class Enemy { Idle = 0, Chase = 1, Check = 2, Spin = 3 };

  std::vector<EnemyApper> enemy;              // the kinds this enemy may roll
  gc::Ref<gc::GameObject> player;             // found by tag "Player" at start
  gc::Ref<enemy_gun_face> g;                  // found in the body's children at start
  float distance = 4;                         // sight range, world units; the states rewrite it
  float fov = 30;                             // sight angle, degrees, full width
  gc::Ref<gc::GameObject> HealthBar;          // kept unrotated whenever the body turns
  std::vector<gc::Ref<gc::GameObject>> path;  // patrol points, visited in order, then again
  int kindOfEnemy = 0;                        // index into enemy, rolled at start
  gc::Ref<gc::GameObject> aimEnemy;           // the aim marker
  gc::Ref<gc::GameObject> FieldOfView;        // the cone object
  float speed = 2;                            // world units per second, from the rolled kind
  gc::Vec2 lastPlayerPos;                     // where the chase was lost
  gc::Vec2 aimPoint;                          // where the gun and the cone turn each step
  float timer = 3;                            // search time left, seconds
  bool playSeek = true;                       // the searching sound may play
  bool playSaw = true;                        // a spotted sound may play
  Enemy e = Enemy::Idle;
  gc::LayerMask cantScanThrough = gc::LayerMask::none();  // layers the sight ray stops at
  int counter = 0;                                        // the patrol point being walked to
  int side = 0;                                           // the sweep point, 0..4
  gc::Vec2 f;                                             // the current sweep point

  void on_start() override;
  void on_physics_step() override;

  // The sight test: inside the angle and the range, and the first thing the ray meets is the
  // avatar; a hit switches to Chase, a miss changes nothing.
  void FindTargetPlayer();
  void Idle();
  void CheckPos();
  void ChasePlayer();
  void SpinAround();
  void SetToIdle() { e = Enemy::Idle; }
  void SetToCheckPos() { e = Enemy::Check; }
  void SetToChase() { e = Enemy::Chase; }
  // An enemy alerted by a shot or a punch chases without calling out.
  void SetToChaseAfterShoot() {
    playSaw = false;
    e = Enemy::Chase;
  }
  // Ends a sweep: one second of game time later the enemy is back on patrol.
  gc::Routine Interval();
  // One enemy in ten never takes part: its root goes with everything under it.
  void Rand();
  // The kind: animation set, speed, health and (except on a boss gun) the fire delay.
  void SetEnemyLook();

  static void reflect(gc::Fields<enemyScript>& f);

 private:
  ::FieldOfView* cone() const;
  ::player* avatar() const;
  void set_move(float value);
  // Step 4 of the chase and the search: walk toward `target` by `step` (negative: away from it).
  void walk(gc::Vec2 target, float step);
  // The chase and the search turn the whole body; the health bar stays level.
  void face(bool turned);
  void level_health_bar();
  // The stand at the chase's distance: kHoldTime still, then a sidestep across the line.
  void hold(gc::Vec2 target, float dt);
  // One step of a sidestep across the line to `target`, turning round when blocked.
  void step_aside(gc::Vec2 target, float dt);
  // A chase walk, remembered so that the next step can tell whether it got anywhere.
  void chase_walk(gc::Vec2 target, float step);
  void reset_chase();
  bool removed_ = false;  // the existence roll took this enemy out
  bool sees_ = false;     // this step's sight test found the player
  float unseen_ = 0;      // seconds of chase since the sight test last found the player
  float stalled_ = 0;     // seconds of chase walks that got nowhere
  bool closing_ = false;  // the last chase step walked straight at the player
  float held_ = 0;        // seconds stood still at the chase's distance
  float sidestep_ = 0;    // seconds of sidestep left
  int side_ = 1;          // which way the next sidestep goes: +1 left of the line to the player, -1 right
  gc::Vec2 chase_from_;   // where the last chase walk started
  float chase_step_ = 0;  // how far it meant to go, 0 when it did not walk
};
