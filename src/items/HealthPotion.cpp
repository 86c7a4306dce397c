#include "items/HealthPotion.hpp"

#include "items/potion_links.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(HealthPotion);

void HealthPotion::reflect(gc::Fields<HealthPotion>& f) {
  GC_FIELD(f, Player);
  GC_FIELD(f, potionHealth);
  GC_FIELD(f, healthpref);
  GC_METHOD(f, UsePotion);
}

void HealthPotion::on_start() { potion::find_player(Player); }

void HealthPotion::UsePotion() {
  // An entry can be clicked in the frame it was made, before its start hook.
  potion::find_player(Player);
  if (!Player || game_object().destroy_pending()) return;
  // The bonus is kept in the potion, as it would be on a second look at it.
  potionHealth += progress::potion_bonus(healthpref);
  Player->health += potionHealth;
  Player->healthChange = true;
  Player->UpdateHealthBar();
  // A full bar finishes its step at once and would leave the label reading the uncapped
  // health; the avatar's own step caps it and then refreshes the bar once more.
  Player->healthChange = true;
  potion::drunk(*this);
}
