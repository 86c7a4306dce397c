/*
 * Applies a shield potion to the avatar: the stored bonus joins the potion's own points, the sum
 * goes onto the shield, and the bar is refreshed before potion::drunk is called.
 */
#include "items/ShieldPotion.hpp"

#include <algorithm>

#include "items/potion_links.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(ShieldPotion);

namespace {
constexpr float kShieldCap = 100;  // a potion never raises the shield past this
}  // namespace

void ShieldPotion::reflect(gc::Fields<ShieldPotion>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, potionShield);
  GC_FIELD(f, shieldpref);
  GC_METHOD(f, UsePotion);
}

void ShieldPotion::on_start() { potion::find_player(Player); }

void ShieldPotion::UsePotion() {
  potion::find_player(Player);
  // A potion already due to be destroyed must not count a second time.
  if (!Player || game_object().destroy_pending()) return;
  potionShield += progress::potion_bonus(shieldpref);
  // A shield of 80 and a potion of 30 give 100, not 110.
  Player->shield = std::min(Player->shield + static_cast<float>(potionShield), kShieldCap);
  Player->shieldChange = true;
  Player->UpdateShieldBar();
  potion::drunk(*this);
}
