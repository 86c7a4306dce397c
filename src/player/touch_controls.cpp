/*
 * Decides once, at creation, whether its object stays active.
 */
#include "player/touch_controls.hpp"

#include "common/platform_links.hpp"

GC_REGISTER_COMPONENT(touch_controls);

void touch_controls::on_create() {
  if (!platform_links::touch_mode()) game_object().set_active(false);
}
