#pragma once
// The avatar's arithmetic, kept apart from the component so each rule can be checked alone:
// damage against shield and health, the experience label, the weapon's draw order, the bar
// easing and the choice of dash direction when a wall is in the way.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.hpp"

namespace player_rules {

struct Vitals {
  float health = 0;
  float shield = 0;
};

// A hit is taken by the shield while it lasts; what the shield cannot hold comes off health,
// which never goes below 0. Fractions are kept.
Vitals take_hit(Vitals before, float dmg);

// "EXP: +" and the run's experience during a run, otherwise "EXP: " and the bank.
std::string exp_label(bool isExping, float exp, float wholeExp);

// The weapon is drawn behind the body (order 3) only while the avatar walks upward without a
// rightward component; in front (order 5) otherwise.
int gun_sorting_order(float move, float forward);

// One easing step of a bar's scale toward a target: old + (target - old) * clamp01(f).
gc::Vec3 ease_scale(gc::Vec3 scale, gc::Vec3 target, float factor);

struct BarStep {
  gc::Vec3 scale;
  bool finished = false;  // the bar reached its end and its flag should clear
};
// Health and shield bars: ease toward (ratio, 1, 1) by dt * 10; a bar whose x lies within
// 0.001 of full is finished and eases once more toward (1, 1, 1) by dt * 4.
BarStep step_vital_bar(gc::Vec3 scale, float ratio, float dt);
// The dash bar: the same easing, finished once x has reached 1.
BarStep step_dash_bar(gc::Vec3 scale, float ratio, float dt);

// The tags whose colliders stop a dash.
bool blocks_dash(const std::string& tag);

// Which way a dash goes: the wanted direction if it is free, else its horizontal part, else its
// vertical part (each normalised); nothing when all are blocked or the direction is zero.
using PathTest = std::function<bool(gc::Vec3 dir)>;
std::optional<gc::Vec3> dash_direction(gc::Vec3 wanted, const PathTest& path_is_free);

// A bar's ratio, kept within [0, 1] so the bar never leaves its frame (a shield above its
// maximum shows a full bar, not one a million frames wide); an empty maximum or a value that
// is not a number shows an empty bar.
float bar_ratio(float value, float max);

// Angle of a direction in degrees, counter-clockwise from +x, in [0, 360).
float heading_degrees(gc::Vec2 dir);

}  // namespace player_rules
