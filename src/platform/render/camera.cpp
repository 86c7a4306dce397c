#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/world.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Camera, "Camera");

namespace {

// Smooth 1-D value noise in -1..1; the shake never touches the game's random generator, so
// an effect cannot change a seeded run.
float hash01(int n) {
  uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
float noise(float t) {
  int i = static_cast<int>(std::floor(t));
  float f = t - i;
  float s = f * f * (3 - 2 * f);
  return (hash01(i) * (1 - s) + hash01(i + 1) * s) * 2 - 1;
}
}  // namespace

void Camera::reflect(Fields<Camera>& f) {
  GC_FIELD(f, size, {0.01, 10000});  // half the visible height, world units
  GC_FIELD(f, main);
  GC_FIELD(f, background);
  GC_FIELD(f, position_influence);
}

// The screen, the pointer and every shake ask for the main camera each frame; the world keeps
// its lookup by type between changes, so this is no scan of every object.
Camera* Camera::main_camera() {
  World* w = World::current();
  if (!w) return nullptr;
  for (Camera* c : w->find_components<Camera>())
    if (c->main && c->enabled()) return c;
  return nullptr;
}

View Camera::view() const { return view(screen_width(), screen_height()); }

View Camera::view(int logical_width, int logical_height) const {
  View v;
  v.width = logical_width;
  v.height = logical_height;
  v.pixels_per_unit = pixels_per_unit(logical_height);
  v.center = transform().position().xy() + shake_offset_;
  return v;
}

void Camera::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
  const float strength = std::clamp(world().service<ShakeStrength>().value, 0.0f, 1.0f);
  if (!(strength > 0)) return;
  magnitude *= strength;
  Shake s{magnitude, roughness, std::max(0.0f, fade_in), std::max(0.0f, fade_out), 0, next_tick_seed_};
  next_tick_seed_ += 97.31f;
  shakes_.push_back(s);
}

void Camera::on_frame() { advance_shakes(world().time().delta_time); }

void Camera::advance_shakes(float dt) {
  Vec2 offset;
  for (Shake& s : shakes_) {
    s.age += dt;
    float strength;
    if (s.age < s.fade_in)
      strength = s.fade_in > 0 ? s.age / s.fade_in : 1;
    else
      strength = s.fade_out > 0 ? 1 - (s.age - s.fade_in) / s.fade_out : 0;
    strength = clamp01(strength);
    s.tick += dt * s.roughness * 10;
    offset += Vec2{noise(s.tick), noise(s.tick + 31.7f)} * (s.magnitude * strength * position_influence);
  }
  std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fade_in + s.fade_out; });
  shake_offset_ = offset;
}

Vec2 logical_to_world(Vec2 logical) {
  Camera* cam = Camera::main_camera();
  return cam ? cam->screen_to_world(logical) : logical;
}

Vec2 world_to_logical(Vec2 world) {
  Camera* cam = Camera::main_camera();
  return cam ? cam->world_to_screen(world) : world;
}

void shake_camera(float magnitude, float roughness, float fade_in, float fade_out) {
  if (Camera* cam = Camera::main_camera()) cam->shake_once(magnitude, roughness, fade_in, fade_out);
}

}  // namespace gc
