#pragma once
// From scene transforms to Box2D frames and shapes (internal to the module).
#include <box2d/box2d.h>

#include "platform/physics/physics_records.hpp"

namespace gc {
class Collider;
class Transform;
}  // namespace gc

namespace gc::physics_detail {

Pose pose_of(const Transform& t);
// False for NaN or infinite parts, which must never reach Box2D.
bool finite(Vec2 v);
bool finite(const Pose& p);
// The 2D frame of a body: its object's xy position and the angle of its +x axis about z.
b2Transform frame_of(const Pose& pose);
void inputs_of(const Collider& collider, const GameObject* body_owner, ShapeInputs& out);
// Whether the collider's own fields (all of the inputs but the transform chain) still match.
bool same_fields(const Collider& collider, const ShapeInputs& in);
// The collider's shape in the body frame, from the transforms of its object (mirroring and
// non-uniform scale included).
ShapeGeom geometry_of(const Collider& collider, const b2Transform& body_frame);

// Holds whichever Box2D shape a geometry needs.
struct ShapeHolder {
  b2PolygonShape polygon;
  b2CircleShape circle;
  const b2Shape* shape = nullptr;
};
void make_shape(const ShapeGeom& geom, ShapeHolder& out);

}  // namespace gc::physics_detail
