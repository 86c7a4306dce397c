#pragma once
// The tutorial room's lesson plan: one step counter, a pop-up hint per step, and each step
// waiting for one thing the player must do (walk, dash, shoot the jug, take what it leaves,
// break the chest, take up its weapon, use ammunition from the backpack, kill the enemy,
// take what it drops, open the skill board, open the shop) before the arrows and signs lead
// to the gramophone, where the tutorial's disc is handed in. The counter is not stored: a
// visit that ends before the hand-in starts over at the next start-up.
#include <vector>

#include "platform/core/engine.hpp"

class player;
class guns;
class Inventory;

class Tutorial : public gc::Component {
 public:
  // The last step: the way to the gramophone is shown, and nothing more is waited for.
  static constexpr int kLastStep = 12;

  std::vector<gc::Ref<gc::GameObject>> popsPC;     // the hint of each step, keyboard and mouse
  std::vector<gc::Ref<gc::GameObject>> popsPhone;  // the same for the touch controls
  bool onPC = true;                                // which list is shown; touch mode clears it
  int popUpIndex = 0;                              // the current step
  float waitTime = 4;                              // the welcome's length, seconds
  gc::Ref<player> Player;                          // found on start

  // The room's things, each switched on while its step waits (arrows go once passed).
  gc::Ref<gc::GameObject> jug;  // carries a Tut_dest_object
  gc::Ref<gc::GameObject> jug_arrow;
  gc::Ref<gc::GameObject> chest;  // carries a Tut_dest_object
  gc::Ref<gc::GameObject> chest_arrow;
  gc::Ref<gc::GameObject> enemyMain;  // the enemy's root
  gc::Ref<gc::GameObject> enemy_arrow;
  gc::Ref<gc::GameObject> enemy;     // carries the EnemyHealth
  gc::Ref<gc::GameObject> skillUI;   // the skill board's screen, with its canvas
  gc::Ref<gc::GameObject> unlockUI;  // the shop's screen, with its canvas
  gc::Ref<gc::GameObject> skill_sign;
  gc::Ref<gc::GameObject> skill_arrow;
  gc::Ref<gc::GameObject> unlock_sign;
  gc::Ref<gc::GameObject> unlock_arrow;
  gc::Ref<gc::GameObject> gramophone_sign;
  gc::Ref<gc::GameObject> gramophone_arrow;
  gc::Ref<gc::GameObject> inv_arrow;  // points at the backpack's first slot

  gc::Ref<guns> Guns;            // found on start (tag "gun_manager")
  gc::Ref<Inventory> inventory;  // found on start

  void on_start() override;
  void on_frame() override;

  static void reflect(gc::Fields<Tutorial>& f);

 private:
  void show_pop_ups();
  // One pass over the steps, in order: a step whose condition already holds when it begins
  // is passed in the same frame as the one before it.
  void run_steps(float dt);
  void find_links();
  // The arrow goes and the next step begins.
  void pass(gc::Ref<gc::GameObject>& arrow);
  bool first_slot_full() const;
  bool screen_open(const gc::GameObject* screen) const;
};
