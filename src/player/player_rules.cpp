/*
 * Computes new values for damage, bars and directions and leaves storing them to the caller;
 * nothing is remembered between calls. Both bar steps go through ease_scale, whose clamped factor
 * stops a long frame from overshooting. The finished flag is only reported, so the caller has to
 * act on it.
 */
#include "player/player_rules.hpp"

#include <array>
#include <cmath>

#include "common/tags.hpp"

namespace player_rules {

Vitals take_hit(Vitals before, float dmg) {
  Vitals after = before;
  if (before.shield - dmg >= 0) {
    after.shield = before.shield - dmg;
    return after;
  }
  // With shield 30 and health 100, a hit of 50 passes 20 on and leaves health 80.
  after.health = before.health - (dmg - before.shield);
  if (after.health <= 0) after.health = 0;
  after.shield = 0;
  return after;
}

std::string exp_label(bool isExping, float exp, float wholeExp) {
  if (isExping) return "EXP: +" + gc::int_text(exp);
  return "EXP: " + gc::int_text(wholeExp);
}

int gun_sorting_order(float move, float forward) { return (move >= 0.01f || forward <= 0) ? 5 : 3; }

gc::Vec3 ease_scale(gc::Vec3 scale, gc::Vec3 target, float factor) {
  float f = gc::clamp01(factor);
  return scale + (target - scale) * f;
}

BarStep step_vital_bar(gc::Vec3 scale, float ratio, float dt) {
  BarStep step{ease_scale(scale, {ratio, 1, 1}, dt * 10), false};
  // A bar at rest on 0.5 never enters this band, so it does not report finished.
  if (step.scale.x >= 0.999f && step.scale.x <= 1.001f) {
    step.finished = true;
    step.scale = ease_scale(step.scale, {1, 1, 1}, dt * 4);
  }
  return step;
}

BarStep step_dash_bar(gc::Vec3 scale, float ratio, float dt) {
  BarStep step{ease_scale(scale, {ratio, 1, 1}, dt * 10), false};
  if (step.scale.x >= 1) {
    step.finished = true;
    step.scale = ease_scale(step.scale, {1, 1, 1}, dt * 4);
  }
  return step;
}

bool blocks_dash(const std::string& tag) {
  static const std::array<const char*, 7> blocking{tags::wall,      tags::gate,       tags::up_door,  tags::down_door,
                                                   tags::left_door, tags::right_door, tags::wall_door};
  for (const char* t : blocking)
    if (tag == t) return true;
  return false;
}

std::optional<gc::Vec3> dash_direction(gc::Vec3 wanted, const PathTest& path_is_free) {
  if (path_is_free(wanted)) return wanted;
  // For (0.6, 0.8) the fallbacks are (1, 0), then (0, 1); a zero component is skipped untested.
  gc::Vec3 h = gc::Vec3{wanted.x, 0, 0}.normalized();
  if (h.x != 0 && path_is_free(h)) return h;
  gc::Vec3 v = gc::Vec3{0, wanted.y, 0}.normalized();
  if (v.y != 0 && path_is_free(v)) return v;
  return std::nullopt;
}

float bar_ratio(float value, float max) {
  // The negated comparison also turns away a NaN maximum, before the division.
  if (!(max > 0)) return 0;
  const float ratio = value / max;
  if (!(ratio > 0)) return 0;  // NaN too
  return ratio < 1 ? ratio : 1;
}

float heading_degrees(gc::Vec2 dir) {
  float a = std::atan2(dir.y, dir.x) * gc::kRadToDeg;
  // Straight down comes out of atan2 as -90 and becomes 270.
  if (a < 0) a += 360;
  return a;
}

}  // namespace player_rules
