#pragma once
// The physics system's bookkeeping for each body and collider (internal to the module).
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace gc {
class Collider;
class Rigidbody;
}  // namespace gc

namespace gc::physics_detail {

// A world pose as last written or seen; a difference means game code moved the object.
struct Pose {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  bool operator==(const Pose&) const = default;
};

// A collider's shape in its body's frame.
struct ShapeGeom {
  bool circle = false;
  std::array<b2Vec2, 4> corners{};  // box
  b2Vec2 center{0, 0};              // circle
  float radius = 0;
  bool sensor = false;
  bool near(const ShapeGeom& o) const;
};

// What a collider's shape was computed from, to notice changes cheaply.
struct ShapeInputs {
  bool circle = false;
  bool trigger = false;
  Vec2 offset{};
  Vec2 size{};
  float radius = 0;
  // Local poses from the collider's object up to (not including) the body's object.
  std::vector<float> chain;
  bool operator==(const ShapeInputs&) const = default;
};

struct BodyRec;

// A transform chain version no transform has: the first look always reads the transform.
constexpr uint64_t kNotSeen = ~uint64_t{0};

// A partner's touching test as last done by a seeking collider, kept while neither shape nor
// pose changes: the same inputs give the same answer.
struct PartnerMemo {
  uint64_t other_id = 0;
  uint64_t other_shape_version = 0;
  b2Transform other_frame{b2Vec2(0, 0), b2Rot(0)};
  bool trigger = false;
  bool touching = false;
  Vec2 point{};
  Vec2 normal{};
};

struct ColliderRec {
  Ref<Collider> component;
  Collider* collider = nullptr;  // valid while component is
  Ref<GameObject> object;
  uint64_t id = 0;  // creation order: sorts contacts and query results
  BodyRec* body = nullptr;
  const GameObject* parent = nullptr;  // the object's parent when attached: a new one re-attaches
  b2Fixture* fixture = nullptr;
  ShapeGeom geom;
  ShapeInputs inputs;
  uint64_t inputs_chain_version = kNotSeen;  // the transform chain version `inputs` was taken at
  int layer = 0;
  uint64_t shape_version = 0;  // counts fixture rebuilds
  // Partner tests of this collider (when it seeks partners), sorted by other_id, for the
  // shape version and body frame it had then.
  std::vector<PartnerMemo> partner_memos;
  uint64_t memo_shape_version = 0;
  b2Transform memo_frame{b2Vec2(0, 0), b2Rot(0)};
};

struct BodyRec {
  Ref<GameObject> owner;
  Ref<Rigidbody> rigidbody;  // empty for the static body of a collider without one
  bool implicit_static = false;
  const GameObject* owner_key = nullptr;  // the static body's index key (owner may be gone)
  b2Body* body = nullptr;
  Pose pose;                               // as last written or seen
  uint64_t seen_chain_version = kNotSeen;  // the owner's transform chain version when last seen
  b2Vec2 synced_position{0, 0};            // the Box2D pose that matches `pose`
  float synced_angle = 0;                  // radians
  bool enabled = true;
  bool shapes_dirty = true;  // rotation or scale changed: recompute collider shapes
  bool mass_dirty = true;
  std::vector<ColliderRec*> colliders;
  // For move_position: the velocity to put back after the step.
  bool restore_velocity = false;
  b2Vec2 saved_velocity{0, 0};
  bool restore_angular = false;
  float saved_angular = 0;
};

}  // namespace gc::physics_detail
