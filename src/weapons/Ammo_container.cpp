/*
 * Picks the pick-up template for an enemy gun's index, falling back to the first entry.
 */
#include "weapons/Ammo_container.hpp"

GC_REGISTER_COMPONENT(Ammo_container);

void Ammo_container::reflect(gc::Fields<Ammo_container>& f) { GC_FIELD(f, ammo); }

gc::TemplateRef Ammo_container::for_enemy_gun(int enemy_gun) const {
  // The range is checked before the entry is read: with three entries, -1 and 3 both fall through
  // to entry 0.
  if (enemy_gun >= 0 && enemy_gun < static_cast<int>(ammo.size()) && ammo[enemy_gun]) return ammo[enemy_gun];
  return ammo.empty() ? gc::TemplateRef{} : ammo.front();
}
