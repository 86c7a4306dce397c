/*
 * Implements the vector, quaternion, colour, easing, angle and number-to-text helpers. Nothing
 * here keeps state between calls; smooth_damp() carries its velocity in the caller's variable.
 * Angles come in and go out in degrees and are turned to radians just around the trigonometric
 * calls, and wrap360() brings results into one full turn. Degenerate input mostly gets a fixed
 * answer rather than NaN: a near-zero vector normalizes to zero, a near-zero quaternion to the
 * identity.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace gc {

Vec2 Vec2::normalized() const {
  float len = length();
  return len > 1e-9f ? Vec2{x / len, y / len} : Vec2{};
}
Vec3 Vec3::normalized() const {
  float len = length();
  return len > 1e-9f ? Vec3{x / len, y / len, z / len} : Vec3{};
}
float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quat{n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::from_euler(Vec3 d) {
  // z first, then x, then y: q = qy * qx * qz
  Quat qx = angle_axis(d.x, {1, 0, 0});
  Quat qy = angle_axis(d.y, {0, 1, 0});
  Quat qz = angle_axis(d.z, {0, 0, 1});
  // The rightmost factor acts on a vector first. euler() is derived from this exact order, so the
  // two must change together.
  return (qy * qx * qz).normalized();
}

// Takes vectors of any length; a zero vector gives dot 0 and cross 0, which ends as the identity.
Quat Quat::from_to(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = dot(a, b);
  if (d > 0.999999f) return {};
  if (d < -0.999999f) {
    // Opposite directions: turn half about z so flat objects stay in the plane.
    Vec3 axis = std::fabs(a.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    return angle_axis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), so normalizing yields the
  // half-angle quaternion without trigonometry. From +x to +y this is (0, 0, 1, 1), normalized to
  // (0, 0, 0.707, 0.707): 90 degrees about z.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-8 rounds to exactly 360 in float, which
  // would break the [0, 360) range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::euler() const {
  // Inverse of q = qy * qx * qz.
  Quat q = normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin gives NaN.
  sinx = clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x at plus or minus 90 degrees, y and z turn about the same line and only their
  // combination is known. All of it goes to y and z reads 0: (90, 50, 20) comes back as (90, 30,
  // 0), the same rotation.
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRadToDeg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
  }
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return {};
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expanded form of q * v * inverse(q), with two cross products instead of two quaternion products.
// It holds for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

// On failure the result is Color{}, opaque white, so a caller that must tell it from a real white
// has to pass ok.
Color Color::from_hex(const std::string& text, bool* ok) {
  auto fail = [&] {
    if (ok) *ok = false;
    return Color{};
  };
  std::string s = text;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) return fail();
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    char* end = nullptr;
    std::string byte = s.substr(i * 2, 2);
    v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    // strtoul stops at the first character that is no hex digit, so "1g" ends one character early
    // and is refused.
    if (end != byte.c_str() + 2) return fail();
  }
  if (ok) *ok = true;
  return {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

std::string Color::to_hex() const {
  auto byte = [](float c) { return static_cast<unsigned>(std::lround(clamp01(c) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec2 lerp(Vec2 a, Vec2 b, float t) {
  t = clamp01(t);
  return a + (b - a) * t;
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  return a + (b - a) * t;
}
Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }

float move_toward(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + std::copysign(max_delta, target - current);
}
Vec2 move_toward(Vec2 current, Vec2 target, float max_delta) {
  Vec2 d = target - current;
  float len = d.length();
  // The zero test matters for a negative max_delta, where the first test fails and the division
  // below would be 0 / 0. From (0, 0) to (3, 4) with max_delta 1 the step is (0.6, 0.8).
  if (len <= max_delta || len == 0.0f) return target;
  return current + d / len * max_delta;
}
Vec3 move_toward(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float len = d.length();
  if (len <= max_delta || len == 0.0f) return target;
  return current + d / len * max_delta;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt, float max_speed) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = max_speed * smooth_time;
  change = clamp(change, -max_change, max_change);
  // The spring aims at a target no farther than max_change away; original_to keeps the real one
  // for the overshoot test. With the default infinite max_speed nothing is cut.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Both sides agree when the step has passed the real target, or when it started there and did
  // not rise. The value then lands on the target and the velocity drops to zero.
  if ((original_to - current > 0.0f) == (out > original_to)) {  // no overshoot
    out = original_to;
    velocity = dt > 0 ? (out - original_to) / dt : 0.0f;
  }
  return out;
}
// Axes are damped independently, so ms applies to each one and not to the length of the motion.
Vec2 smooth_damp(Vec2 c, Vec2 t, Vec2& v, float st, float dt, float ms) {
  return {smooth_damp(c.x, t.x, v.x, st, dt, ms), smooth_damp(c.y, t.y, v.y, st, dt, ms)};
}
Vec3 smooth_damp(Vec3 c, Vec3 t, Vec3& v, float st, float dt, float ms) {
  return {smooth_damp(c.x, t.x, v.x, st, dt, ms), smooth_damp(c.y, t.y, v.y, st, dt, ms),
          smooth_damp(c.z, t.z, v.z, st, dt, ms)};
}

float angle_of(Vec2 v) {
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  return wrap360(std::atan2(v.y, v.x) * kRadToDeg);
}
Vec2 direction_of(float degrees) {
  float r = degrees * kDegToRad;
  return {std::cos(r), std::sin(r)};
}
Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Wrapping first makes the result independent of full turns: 350 to 10 gives 20, and 10 to 350
// gives 340, then -20. Exactly half a turn stays +180.
float delta_angle(float a, float b) {
  float d = wrap360(b - a);
  return d > 180.0f ? d - 360.0f : d;
}
float signed_angle(Vec2 from, Vec2 to) { return delta_angle(angle_of(from), angle_of(to)); }

int round_half_even(double v) {
  // Saturate rather than cast out of range (undefined, and in practice INT_MIN on a label).
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // NaN fails both range comparisons below and would reach the cast.
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= lo) return std::numeric_limits<int>::min();
  if (r >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

std::string int_text(double v) { return std::to_string(round_half_even(v)); }

// Fractions are cut, not rounded, and whole days drop out: 90061 seconds is 25:01:01 and shows as
// 01:01:01.
std::string duration_text(double seconds) {
  if (!(seconds >= 0)) seconds = 0;  // negative and NaN show as zero
  long long whole = static_cast<long long>(seconds);
  int h = static_cast<int>((whole / 3600) % 24);
  int m = static_cast<int>((whole / 60) % 60);
  int s = static_cast<int>(whole % 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
  return buf;
}

}  // namespace gc
