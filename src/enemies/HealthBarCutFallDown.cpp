#include "enemies/HealthBarCutFallDown.hpp"

GC_REGISTER_COMPONENT(HealthBarCutFallDown);

void HealthBarCutFallDown::on_create() {
  image = get_component<gc::Image>();
  rect = get_component<gc::UiRect>();
  if (image) color = image->color;
}

void HealthBarCutFallDown::on_frame() {
  const float dt = world().time().delta_time;
  fallDownTimer -= dt;
  if (fallDownTimer >= 0) return;
  // The local position is the offset from the anchor: the piece drops from where it was cut.
  gc::Transform& t = transform();
  t.set_local_position(t.local_position() - gc::Vec3{0, kFallSpeed * dt, 0});
  fadeTimer -= dt;
  if (fadeTimer >= 0) return;
  color.a -= kFadeRate * dt;
  if (image) image->color = color;
  if (color.a <= 0) world().destroy(&game_object());
}
