#pragma once
// A projectile in flight: the one component of every shot, the player's and the enemies'. It
// flies along its own +x axis, knocks enemy bodies back, plays an impact sound on walls,
// hurts the avatar when it reaches it, and on impact stops, hides and fades, leaving an impact
// effect. Enemies and props take their damage from the projectile's tag themselves.
//
// A projectile that hits nothing is removed once it has flown maxDistance: a shot that leaves
// through an open door into a switched-off room would otherwise fly on for ever.
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

class player;

class shot_dir : public gc::Component {
 public:
  // Longer than the longest straight flight inside two rooms side by side (a 36 x 10 box of
  // two 18 x 10 rooms: 37.4 units), so a shot always crosses the room it is fired in and the
  // neighbour an open door leads to; beyond those the rooms are switched off.
  static constexpr float kDefaultMaxDistance = 40;

  gc::TemplateRef shot_explode;             // impact effect spawned where the projectile stops
  float moveSpeed = 0;                      // world units per second along +x; 0 once stopped
  float thrust = 2;                         // speed given to a knocked-back enemy, units per second
  float knockTime = 0.2f;                   // seconds a knock-back lasts
  gc::Ref<gc::GameObject> shot_particle;    // trail emitter, stopped on impact
  gc::Ref<gc::GameObject> shot_light;       // switched off on impact
  float damage = 5;                         // dealt to the avatar on contact
  bool enemyOrBoss = false;                 // fired by an enemy: flies through "enemy" and "Boss"
  gc::Ref<player> p;                        // the avatar, found on start
  float maxDistance = kDefaultMaxDistance;  // world units flown before a shot that hit nothing goes

  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  void hit();
  gc::Routine KnockCo(gc::Ref<gc::Rigidbody> enemy);

  // Whether a projectile ends its flight on touching an object with this tag.
  static bool stops_at(const std::string& tag, bool enemy_projectile);

  // World units flown so far.
  float distance_flown() const { return flown_; }

  static void reflect(gc::Fields<shot_dir>& f);

 private:
  void find_player();
  void play_wall_impact();
  // Stops the flight, hides the projectile, lets its trail fade and removes it after delay.
  void stop_and_fade(float destroy_after);

  float flown_ = 0;
};
