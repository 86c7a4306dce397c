#pragma once
// On a thrown weapon's projectile: where it first lands on a wall, door, prop or enemy it
// leaves a fresh floor pick-up of the thrown weapon, mirrored when it lies to the player's
// left so that it faces back toward the player.
#include "platform/core/engine.hpp"

class guns;

class thrown_gun_spawn : public gc::Component {
 public:
  gc::Ref<guns> guns_script;  // the weapon manager, found on start
  bool spawned = false;       // the pick-up exists already

  void on_start() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  static void reflect(gc::Fields<thrown_gun_spawn>& f);

 private:
  void find_weapon_manager();
  void spawn_pick_up(const gc::TemplateRef& pick_up);
};
