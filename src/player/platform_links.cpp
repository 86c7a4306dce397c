// Engine side of the links. Modules that are not in the build yet are stood in for by the
// simplest behaviour that keeps the game rules runnable (values kept per object in memory).
#include "player/platform_links.hpp"

#include <map>
#include <unordered_map>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace links {
namespace {

struct StandIns {
  std::unordered_map<uint64_t, std::string> labels;
  std::unordered_map<uint64_t, int> orders;
  std::unordered_map<uint64_t, bool> flips;
  std::unordered_map<uint64_t, gc::Color> colors;
};
// One set per world, so every test world starts empty.
StandIns& stand_ins() { return gc::world().service<StandIns>(); }

}  // namespace


void set_label(gc::GameObject* label, const std::string& text) {
  if (label) stand_ins().labels[label->id()] = text;
}
std::string label_text(const gc::GameObject* label) {
  if (!label) return "";
  auto& l = stand_ins().labels;
  auto it = l.find(label->id());
  return it == l.end() ? "" : it->second;
}
void set_sorting_order(gc::GameObject* sprite, int order) {
  if (sprite) stand_ins().orders[sprite->id()] = order;
}
int sorting_order(const gc::GameObject* sprite) {
  return sprite && stand_ins().orders.count(sprite->id()) ? stand_ins().orders[sprite->id()] : 0;
}
void set_flip_y(gc::GameObject* sprite, bool flipped) {
  if (sprite) stand_ins().flips[sprite->id()] = flipped;
}
bool flip_y(const gc::GameObject* sprite) {
  return sprite && stand_ins().flips.count(sprite->id()) && stand_ins().flips[sprite->id()];
}
void set_image_color(gc::GameObject* image, gc::Color color) {
  if (image) stand_ins().colors[image->id()] = color;
}
gc::Color image_color(const gc::GameObject* image) {
  return image && stand_ins().colors.count(image->id()) ? stand_ins().colors[image->id()] : gc::Color{};
}
void play_emitter(gc::GameObject*) {}
void set_canvas_enabled(gc::GameObject* canvas, bool on) {
  if (canvas) canvas->set_active(on);
}


float axis_raw(const std::string& axis) {
  gc::Input* in = gc::input();
  return in ? in->get_axis_raw(axis) : 0;
}
bool space_down() {
  gc::Input* in = gc::input();
  return in && in->get_key_down(gc::Key::Space);
}
gc::Vec2 mouse_world() {
  gc::Input* in = gc::input();
  return in ? in->mouse_world_position() : gc::Vec2{};
}
bool touch_mode() {
  gc::Input* in = gc::input();
  return in && in->touch_mode();
}
void hide_cursor() {
  if (gc::Input* in = gc::input()) in->set_cursor_visible(false);
}
gc::Vec2 joystick_value(const gc::GameObject*) { return {}; }



}  // namespace links
