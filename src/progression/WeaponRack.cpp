/*
 * Picks out the bought weapons first and lays them afterwards, because where the row starts
 * depends on how many there are.
 */
#include "progression/WeaponRack.hpp"

#include "progression/progress_keys.hpp"

GC_REGISTER_COMPONENT(WeaponRack);

void WeaponRack::reflect(gc::Fields<WeaponRack>& f) {
  GC_FIELD(f, weapons);
  GC_FIELD(f, item_prefs);
  GC_FIELD(f, spacing, {0, 16});
}

void WeaponRack::on_start() {
  std::vector<const gc::TemplateRef*> bought;
  for (size_t i = 0; i < weapons.size() && i < item_prefs.size(); ++i)
    if (weapons[i] && progress::item_bought(item_prefs[i])) bought.push_back(&weapons[i]);
  const gc::Vec3 centre = transform().position();
  // Three pick-ups 1.4 apart start at -1.4 and end at 1.4; with none bought, nothing is subtracted
  // from the unsigned size.
  const float first = -spacing * static_cast<float>(bought.size() - (bought.empty() ? 0 : 1)) * 0.5f;
  for (size_t i = 0; i < bought.size(); ++i) {
    const gc::Vec3 at{centre.x + first + spacing * static_cast<float>(i), centre.y, centre.z};
    world().instantiate(*bought[i], at, {}, &game_object());
  }
}
