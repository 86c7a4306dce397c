#pragma once
// A shield potion in a backpack slot: its button drinks it. The skill bonus stored under
// `shieldpref` adds to what it gives; the shield never goes past 100.
#include <string>

#include "platform/core/engine.hpp"

class player;

class ShieldPotion : public gc::Component {
 public:
  gc::Ref<player> Player;  // found by tag on start
  int potionShield = 0;    // shield points given; set in the template
  std::string shieldpref;  // settings key of the skill bonus; set in the template

  void on_start() override;
  void UsePotion();

  static void reflect(gc::Fields<ShieldPotion>& f);
};
