#pragma once
// A breakable prop (a crate, a pot, a jug): it breaks when a player projectile or an enemy
// runs into it, when the player punches it, or when a patrolling enemy bumps into it. Breaking
// plays its break animation and sound, switches its colliders off, removes its shadow and may
// drop one of the items the player has unlocked in the shop. The broken prop stays where it
// stood, showing its pieces.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

class destruction_object : public gc::Component {
 public:
  // The roll that decides a drop: an integer in 0..kDropRollMax, dropping only above "chance".
  static constexpr int kDropRollMax = 99;

  std::string Name_of_destAnim;               // animation state the break plays
  std::string Name_of_destSound;              // sound registry name the break plays
  bool canDrop = false;                       // the prop may drop an item
  std::vector<gc::TemplateRef> Items;         // the possible drops; index i is unlocked by "unlock_" + i
  std::vector<gc::TemplateRef> unlocked_arr;  // the eligible drops; the unlocked Items join them
  gc::Ref<gc::GameObject> shadow;             // removed when the prop breaks
  bool isSpawning = false;                    // broken by a contact

  void on_trigger_begin(const gc::Contact& contact) override;

  // Breaks the prop. A prop breaks once: a punch that finds it through both of its colliders,
  // or a punch and a shot in the same frame, give one break, one sound and one drop roll.
  void dest();
  // The drop roll: the unlocked Items join unlocked_arr, then a roll above "chance" drops one
  // of them, chosen evenly, where the prop stands.
  void SpawnRandomItem();

  bool broken() const { return broken_; }

  static void reflect(gc::Fields<destruction_object>& f);

 private:
  bool broken_ = false;
};
