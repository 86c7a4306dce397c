#pragma once
// The healing a tower releases: it homes in on the boss the way an experience orb homes in on
// the player, and on touching it gives it kHeal health (the boss's own health component cuts
// it back to the maximum). Once the boss is gone it has nowhere to go and vanishes.
#include "platform/core/engine.hpp"

class towerParticle : public gc::Component {
 public:
  static constexpr float kHeal = 100;

  float MinModifier = 7;         // homing factor, lower bound
  float MaxModifier = 12;        // homing factor, upper bound
  bool isFollowing = true;       // it homes in on the boss
  gc::Vec3 _velocity;            // smoothing velocity
  gc::Ref<gc::GameObject> boss;  // tagged "Boss", found at start: the target and the one healed

  void on_start() override;
  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  static void reflect(gc::Fields<towerParticle>& f);

 private:
  void vanish();
  bool healed_ = false;  // several physics steps of a frame can each report the touch
};
