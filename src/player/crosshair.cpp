#include "player/crosshair.hpp"

#include "player/platform_links.hpp"

GC_REGISTER_COMPONENT(crosshair);

void crosshair::on_create() {
  // On phones there is no pointer to follow; the crosshair is not shown.
  if (links::touch_mode()) {
    PC = false;
    game_object().set_active(false);
  }
}

void crosshair::on_start() { links::hide_cursor(); }

void crosshair::on_physics_step() {
  if (PC) crosshairHolder();
}

void crosshair::crosshairHolder() {
  pos = links::mouse_world();
  transform().set_position({pos.x, pos.y, 0});
}
