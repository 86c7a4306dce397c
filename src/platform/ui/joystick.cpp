/*
 * Turns a pointer's place into a stick offset and draws the knob at it. Pointer moves and scripted
 * values both go through set_value, so the length limit and the dead zone hold for either.
 */
#include "platform/ui/joystick.hpp"

#include "platform/core/component_registry.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Joystick, "Joystick");

void Joystick::reflect(Fields<Joystick>& f) {
  GC_FIELD(f, base_sprite);
  GC_FIELD(f, knob_sprite);
  GC_FIELD(f, color);
  GC_FIELD(f, radius);
  GC_FIELD(f, knob_size);
  GC_FIELD(f, dead_zone);
  reflect_widget(f);
  reflect_renderer(f);
}

void Joystick::set_value(Vec2 v) {
  // With radius 24, a pointer 36 pixels out gives 1.5 and is cut to 1, its direction kept; 1 pixel
  // gives about 0.04, inside the default dead zone, and reads 0.
  if (v.length() > 1) v = v.normalized();
  if (v.length() < dead_zone) v = {};
  value_ = v;
}

void Joystick::pointer_down(int pointer, Vec2 at, const UiBox& box) {
  pointer_ = pointer;
  pointer_moved(at, box);
}

void Joystick::pointer_moved(Vec2 at, const UiBox& box) {
  // Keeps the division below from a zero radius; the value then stays as it was.
  if (radius <= 0) return;
  set_value((at - box.center()) / radius);
}

void Joystick::pointer_released() {
  pointer_ = kNoPointer;
  value_ = {};
}

void Joystick::draw_ui(RenderContext& ctx, const UiBox& box) {
  draw_sprite_rect(ctx, base_sprite, box.x, box.screen_top(ctx.height), box.w, box.h, color);
  Vec2 c = box.center() + value_ * radius;
  UiBox knob{c.x - knob_size * 0.5f, c.y - knob_size * 0.5f, knob_size, knob_size};
  draw_sprite_rect(ctx, knob_sprite, knob.x, knob.screen_top(ctx.height), knob.w, knob.h, color);
}

}  // namespace gc
