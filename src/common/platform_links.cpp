// Engine side of the links: each helper takes the object the scene names and reaches the
// widget or renderer on it, doing nothing when the object or the part is missing.
#include "common/platform_links.hpp"

#include <algorithm>

#include "common/tags.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/bindings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace platform_links {

void set_label(gc::GameObject* label, const std::string& text) {
  if (gc::Text* t = label ? label->get_component<gc::Text>() : nullptr) t->text = text;
}
std::string label_text(const gc::GameObject* label) {
  gc::Text* t = label ? label->get_component<gc::Text>() : nullptr;
  return t ? t->text : "";
}

void set_sorting_order(gc::GameObject* sprite, int order) {
  if (auto* r = sprite ? sprite->get_component<gc::SpriteRenderer>() : nullptr) r->sorting_order = order;
}
int sorting_order(const gc::GameObject* sprite) {
  auto* r = sprite ? sprite->get_component<gc::SpriteRenderer>() : nullptr;
  return r ? r->sorting_order : 0;
}
void set_flip_y(gc::GameObject* sprite, bool flipped) {
  if (auto* r = sprite ? sprite->get_component<gc::SpriteRenderer>() : nullptr) r->flip_y = flipped;
}
bool flip_y(const gc::GameObject* sprite) {
  auto* r = sprite ? sprite->get_component<gc::SpriteRenderer>() : nullptr;
  return r && r->flip_y;
}

void set_image_color(gc::GameObject* image, gc::Color color) {
  if (auto* i = image ? image->get_component<gc::Image>() : nullptr) i->color = color;
}
gc::Color image_color(const gc::GameObject* image) {
  auto* i = image ? image->get_component<gc::Image>() : nullptr;
  return i ? i->color : gc::Color{};
}

void set_canvas_enabled(gc::GameObject* canvas, bool on) {
  if (!canvas) return;
  if (on) canvas->set_active(true);
  if (auto* c = canvas->get_component<gc::Canvas>()) c->set_enabled(on);
}

float axis_raw(const std::string& axis) {
  gc::Input* in = gc::input();
  return in ? in->get_axis_raw(axis) : 0;
}
bool space_down() {
  gc::Input* in = gc::input();
  return in && in->get_action_down(gc::Action::Dash);
}
// With the right stick aiming, the crosshair stands along the stick from the avatar: near it
// at a light touch, out to kAimReach at full deflection, and it stays there when the stick is
// let go, so a shot can follow without holding the stick.
gc::Vec2 mouse_world() {
  constexpr float kAimNear = 1.25f, kAimReach = 4.5f;  // world units
  gc::Input* in = gc::input();
  if (!in) return {};
  gc::World* world = gc::World::current();
  gc::GameObject* avatar = world ? world->find_with_tag(tags::Player) : nullptr;
  if (!in->aiming_with_pad() || !avatar) return in->mouse_world_position();
  const gc::Vec2 stick = in->aim_stick();
  const float deflection = std::min(1.0f, stick.length());
  if (deflection <= 0) return in->mouse_world_position();
  return avatar->transform().position().xy() + stick * ((kAimNear + (kAimReach - kAimNear) * deflection) / deflection);
}
std::string run_seed_text() {
  std::optional<uint64_t> seed = gc::random::run_seed();
  return seed ? "SEED " + std::to_string(*seed) : "";
}

bool touch_mode() {
  gc::Input* in = gc::input();
  return in && in->touch_mode();
}
void hide_cursor() {
  if (gc::Input* in = gc::input()) in->set_cursor_visible(false);
}
void show_cursor() {
  if (gc::Input* in = gc::input()) in->set_cursor_visible(true);
}

}  // namespace platform_links
