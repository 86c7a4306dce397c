#pragma once
// An experience orb a dying enemy leaves: it homes in on the player and pays its experience,
// raised by the "exp" skill, when it touches the player; a dying or dead avatar takes none.
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"

class loot_follow : public gc::Component {
 public:
  float exp = 1;                   // experience this orb pays; re-rolled at start
  float randomDev = 0;             // half-width of the start roll of exp
  float MinModifier = 7;           // homing factor, lower bound
  float MaxModifier = 12;          // homing factor, upper bound
  bool isFollowing = true;         // the orb homes in on the player
  gc::Ref<gc::GameObject> Target;  // where the orb flies; the object tagged "Player"
  gc::Ref<gc::GameObject> Player;  // receives the experience
  gc::Ref<gc::Animator> exp_anim;  // the experience counter's animator (tag "exp_text")
  gc::Vec3 _velocity;              // smoothing velocity

  void on_start() override;
  void on_frame() override;
  void on_trigger_persist(const gc::Contact& contact) override;

  // The payout of an orb worth `worth` with the "exp" bonus `bonus` (a fraction of it): the
  // bonus is a whole number, rounded half to even.
  static float payout(float worth, float bonus);

  static void reflect(gc::Fields<loot_follow>& f);

 private:
  bool collects() const;  // the avatar may take the orb now
  bool paid_ = false;     // several physics steps of one frame can each report the touch
};
