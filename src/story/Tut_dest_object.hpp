#pragma once
// A breakable of the tutorial (the jug, the chest) or the tutorial's enemy: it breaks when a
// player projectile or an enemy runs into it, or, on the enemy, a second after its death, and
// leaves its item where it stood. One without a break animation stays whole and breaks again
// at every hit, leaving a new item each time, so a lesson cannot run out of what it hands out.
#include <string>

#include "platform/core/engine.hpp"

class Tut_dest_object : public gc::Component {
 public:
  // How long after the enemy's death its item appears.
  static constexpr float kDeathDelay = 1;

  std::string Name_of_destAnim;  // the animation state the break plays (with withAnim)
  gc::TemplateRef Item;          // what it leaves behind
  bool destroyed = false;        // broken at least once
  bool withAnim = false;         // play Name_of_destAnim and switch the colliders off
  bool enemy = false;            // on the enemy: breaks at its death, not at hits
  bool killed = false;           // the enemy's death has been seen

  void on_frame() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  // Breaks it: the animation and the colliders (withAnim), the item, and `destroyed`.
  void dest();

  static void reflect(gc::Fields<Tut_dest_object>& f);

 private:
  gc::Routine die();
  gc::Ref<Tut_dest_object> body_;  // on the marker that waits out the death: the enemy's own
};
