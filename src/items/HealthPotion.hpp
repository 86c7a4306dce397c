#pragma once
// A health potion in a backpack slot: its button drinks it. The skill bonus stored under
// `healthpref` adds to what it restores. Health may go past the maximum for the rest of the
// frame; the avatar caps it in its own step.
#include <string>

#include "platform/core/engine.hpp"

class player;

class HealthPotion : public gc::Component {
 public:
  gc::Ref<player> Player;  // found by tag on start
  int potionHealth = 0;    // health points restored; set in the template
  std::string healthpref;  // settings key of the skill bonus; set in the template

  void on_start() override;
  void UsePotion();

  static void reflect(gc::Fields<HealthPotion>& f);
};
