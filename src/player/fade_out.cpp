/*
 * Fades linearly with age: at life 0.3, an age of 0.15 gives alpha 0.5, and reaching life destroys
 * the object.
 */
#include "player/fade_out.hpp"

#include "platform/render/sprite_renderer.hpp"

GC_REGISTER_COMPONENT(fade_out);

void fade_out::on_frame() {
  age += gc::time().delta_time;
  if (auto* sprite = get_component<gc::SpriteRenderer>()) sprite->color.a = gc::clamp01(1 - age / life);
  if (age >= life) world().destroy(&game_object());
}
