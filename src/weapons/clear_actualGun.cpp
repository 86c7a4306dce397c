/*
 * Resets the weapon panel widget by widget, so an unset reference is skipped and the others are
 * still cleared.
 */
#include "weapons/clear_actualGun.hpp"

GC_REGISTER_COMPONENT(clear_actualGun);

void clear_actualGun::reflect(gc::Fields<clear_actualGun>& f) {
  GC_FIELD(f, actual_gun);
  GC_FIELD(f, ammo_info);
  GC_FIELD(f, item_name);
  GC_FIELD(f, Empty);
  GC_METHOD(f, Clear_actualgun_info);
}

void clear_actualGun::Clear_actualgun_info() {
  if (actual_gun) actual_gun->sprite = Empty;
  if (ammo_info) ammo_info->text.clear();
  if (item_name) item_name->text.clear();
}
