#include "player/touch_controls.hpp"

#include "player/platform_links.hpp"

GC_REGISTER_COMPONENT(touch_controls);

void touch_controls::on_create() {
  if (!links::touch_mode()) game_object().set_active(false);
}
