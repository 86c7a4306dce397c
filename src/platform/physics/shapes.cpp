/*
 * Turns a collider and its transforms into a Box2D shape in two stages. inputs_of and same_fields
 * record and compare what a shape depends on, so unchanged colliders can be skipped cheaply.
 * geometry_of then carries the shape through world space into the body frame, and make_shape turns
 * that result into a circle or polygon. frame_of defines the body frame, so geometry must be
 * computed after the body has been given its pose.
 */
#include "platform/physics/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"

namespace gc::physics_detail {

namespace {

// Going to world space and back leaves rounding noise; an exact comparison would rebuild fixtures
// whenever a body turned.
constexpr float kGeomTolerance = 1e-5f;
// Box2D cannot take degenerate polygons; a box thinner than this is widened to it.
constexpr float kMinExtent = 4 * b2_linearSlop;

bool close(b2Vec2 a, b2Vec2 b) {
  return std::fabs(a.x - b.x) <= kGeomTolerance && std::fabs(a.y - b.y) <= kGeomTolerance;
}

void push_pose(std::vector<float>& out, const Transform& t) {
  Vec3 p = t.local_position();
  Quat q = t.local_rotation();
  Vec3 s = t.local_scale();
  out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z});
}

// Undoes the body's position and rotation: in a frame at (10, 0) turned by 90 degrees, world (10,
// 2) becomes (2, 0). The z part is dropped.
b2Vec2 to_body(const b2Transform& frame, Vec3 world) { return b2MulT(frame, b2Vec2(world.x, world.y)); }

float cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool ShapeGeom::near(const ShapeGeom& o) const {
  if (circle != o.circle || sensor != o.sensor) return false;
  if (circle) return close(center, o.center) && std::fabs(radius - o.radius) <= kGeomTolerance;
  // Corners are compared by index, which works because geometry_of fills them in a fixed order.
  for (size_t i = 0; i < corners.size(); ++i)
    if (!close(corners[i], o.corners[i])) return false;
  return true;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool finite(const Pose& p) {
  // The z position is not checked, as frame_of passes only x and y on to Box2D.
  return finite(p.position.xy()) && std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) &&
         std::isfinite(p.rotation.z) && std::isfinite(p.rotation.w) && finite(p.scale.xy());
}

Pose pose_of(const Transform& t) { return Pose{t.position(), t.rotation(), t.lossy_scale()}; }

b2Transform frame_of(const Pose& pose) {
  Vec3 right = pose.rotation * Vec3{1, 0, 0};
  // When the x axis points almost straight along z, for example after a quarter turn about y, its
  // direction in the plane is mere noise, so the angle is set to 0.
  float angle = (std::fabs(right.x) + std::fabs(right.y) > 1e-6f) ? std::atan2(right.y, right.x) : 0.0f;
  return b2Transform(b2Vec2(pose.position.x, pose.position.y), b2Rot(angle));
}

void inputs_of(const Collider& collider, const GameObject* body_owner, ShapeInputs& in) {
  in.chain.clear();
  // The caller reuses this object, so size, radius and circle are reset; leftovers from another
  // collider would spoil the comparison.
  in.size = {};
  in.radius = 0;
  in.circle = false;
  in.trigger = collider.is_trigger();
  in.offset = collider.offset();
  if (collider.is_circle()) {
    in.circle = true;
    in.radius = static_cast<const CircleCollider&>(collider).radius();
  } else {
    in.size = static_cast<const BoxCollider&>(collider).size();
  }
  // The owner is left out because its own changes reach shapes through shapes_dirty. A collider on
  // the owner gives an empty chain, one on a grandchild 2 poses of 10 floats; with a null owner
  // the walk runs to the root.
  for (const GameObject* o = &collider.game_object(); o && o != body_owner; o = o->parent())
    push_pose(in.chain, o->transform());
}

bool same_fields(const Collider& collider, const ShapeInputs& in) {
  if (in.circle != collider.is_circle() || in.trigger != collider.is_trigger() || in.offset != collider.offset())
    return false;
  if (in.circle) return in.radius == static_cast<const CircleCollider&>(collider).radius();
  return in.size == static_cast<const BoxCollider&>(collider).size();
}

ShapeGeom geometry_of(const Collider& collider, const b2Transform& body_frame) {
  const Transform& t = collider.transform();
  ShapeGeom g;
  g.sensor = collider.is_trigger();
  Vec2 offset = collider.offset();
  if (collider.is_circle()) {
    auto* circle = static_cast<const CircleCollider*>(&collider);
    Vec3 scale = t.lossy_scale();
    g.circle = true;
    g.center = to_body(body_frame, t.transform_point({offset.x, offset.y, 0}));
    // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 at scale
    // (2, -3) becomes 1.5. The floor keeps a zero radius from reaching Box2D.
    g.radius = std::max(b2_linearSlop, circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    return g;
  }
  Vec2 half = static_cast<const BoxCollider&>(collider).size() * 0.5f;
  // A negative size describes the same box as a positive one.
  half = {std::fabs(half.x), std::fabs(half.y)};
  const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    Vec2 c = offset + local[i];
    g.corners[i] = to_body(body_frame, t.transform_point({c.x, c.y, 0}));
  }
  return g;
}

void make_shape(const ShapeGeom& geom, ShapeHolder& out) {
  if (geom.circle) {
    out.circle.m_p = geom.center;
    out.circle.m_radius = geom.radius;
    out.shape = &out.circle;
    return;
  }
  const auto& c = geom.corners;
  b2Vec2 center = 0.25f * (c[0] + c[1] + c[2] + c[3]);
  b2Vec2 edge_a = c[1] - c[0];
  b2Vec2 edge_b = c[3] - c[0];
  float area = std::fabs(cross(edge_a, edge_b));
  // The area test catches what the lengths miss: two long edges that shear has made nearly
  // parallel.
  if (edge_a.Length() < kMinExtent || edge_b.Length() < kMinExtent || area < kMinExtent * kMinExtent) {
    // Squashed flat (zero size or scale): keep a sliver along its longer side.
    float along = std::max(edge_a.Length(), edge_b.Length());
    b2Vec2 axis = edge_a.Length() >= edge_b.Length() ? edge_a : edge_b;
    float angle = axis.Length() > 0 ? std::atan2(axis.y, axis.x) : 0.0f;
    // SetAsBox takes half sizes, so a 3 by 0 box becomes 3 long and twice kMinExtent thick.
    out.polygon.SetAsBox(std::max(along * 0.5f, kMinExtent), kMinExtent, center, angle);
  } else {
    // Set builds a convex hull, so corners whose winding was reversed by mirroring are accepted.
    out.polygon.Set(c.data(), 4);
  }
  out.shape = &out.polygon;
}

}  // namespace gc::physics_detail
