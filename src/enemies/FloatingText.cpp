#include "enemies/FloatingText.hpp"

GC_REGISTER_COMPONENT(FloatingText);

void FloatingText::on_start() {
  world().destroy(&game_object(), DestroyTime);
  // Numbers of quick hits would sit on top of each other without the nudge.
  Offset = {gc::random::range(-kNudge, kNudge), gc::random::range(-kNudge, kNudge), 0};
  transform().set_local_position(transform().local_position() + Offset);
}
