#pragma once
// Small vector, quaternion and colour types plus the math helpers gameplay code leans on.
// Angles are in degrees, counter-clockwise from +x, unless a name says radians.
#include <cmath>
#include <cstdint>
#include <string>

namespace gc {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float length_squared() const { return x * x + y * y; }
  Vec2 normalized() const;  // zero stays zero
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const;
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float distance(Vec2 a, Vec2 b);
float distance(Vec3 a, Vec3 b);

// Unit quaternion. Euler angles are degrees applied z first, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static Quat from_euler(Vec3 degrees);
  static Quat from_euler(float x_deg, float y_deg, float z_deg) { return from_euler({x_deg, y_deg, z_deg}); }
  static Quat angle_axis(float degrees, Vec3 axis);
  // Shortest rotation taking `from` onto `to`; opposite vectors turn half about z.
  static Quat from_to(Vec3 from, Vec3 to);
  Vec3 euler() const;  // each angle in [0, 360)
  Quat normalized() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;  // rotates v
  bool operator==(const Quat&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;  // each 0..1
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static Color from_hex(const std::string& text, bool* ok = nullptr);  // "#rrggbb" or "#rrggbbaa"
  std::string to_hex() const;
};

// ---- helpers -------------------------------------------------------------

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);  // t clamped to 0..1
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Color lerp(Color a, Color b, float t);
float lerp_unclamped(float a, float b, float t);
float move_toward(float current, float target, float max_delta);
Vec2 move_toward(Vec2 current, Vec2 target, float max_delta);
Vec3 move_toward(Vec3 current, Vec3 target, float max_delta);
// Critically damped spring toward target; velocity is carried between calls.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = INFINITY);
Vec2 smooth_damp(Vec2 current, Vec2 target, Vec2& velocity, float smooth_time, float dt, float max_speed = INFINITY);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt, float max_speed = INFINITY);
float angle_of(Vec2 v);                  // degrees in [0, 360); zero vector gives 0
Vec2 direction_of(float degrees);        // unit vector
Vec2 rotate(Vec2 v, float degrees);      // about z, counter-clockwise
float signed_angle(Vec2 from, Vec2 to);  // degrees in (-180, 180]
float delta_angle(float a, float b);     // shortest a -> b in degrees

// Whole-number rounding with halves to the even neighbour (2.5 -> 2, 3.5 -> 4), saturated at
// the int range (NaN gives 0).
int round_half_even(double v);
// A number shown on a label: plain decimal, no decimals (rounded half to even).
std::string int_text(double v);
// "{0:D2}:{1:D2}:{2:D2}" of the hours part (0-23), minutes and seconds of a duration.
std::string duration_text(double seconds);

}  // namespace gc
