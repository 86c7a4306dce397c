#include "player/crosshair.hpp"

#include "common/platform_links.hpp"

GC_REGISTER_COMPONENT(crosshair);

void crosshair::on_create() {
  // On phones there is no pointer to follow; the crosshair is not shown.
  if (platform_links::touch_mode()) {
    PC = false;
    game_object().set_active(false);
  }
}

void crosshair::on_start() { platform_links::hide_cursor(); }

// After the frame, not in the physics step: the crosshair hangs under the avatar, so any
// later move of the avatar in the same frame (a walking step, a dash) would carry it off
// the pointer; placed last, it sits exactly on the pointer's world point when drawn.
void crosshair::on_after_frame() {
  if (PC) crosshairHolder();
}

void crosshair::crosshairHolder() {
  pos = platform_links::mouse_world();
  transform().set_position({pos.x, pos.y, 0});
}
