#pragma once
// Physics queries from game code: ray casts and overlap tests against the colliders of the
// running world, filtered by a layer mask.
//
//   if (auto hit = gc::physics().raycast(origin, dir, 5, sight_layers)) ...;
//   for (gc::Collider* c : gc::physics().overlap_circle(pos, 4, enemies)) ...;
//
// Queries see bodies where the last physics step (or a teleport by transform) left them, and
// colliders created since then at their creation pose. Trigger colliders are hit unless
// hit_triggers is false. A collider containing a ray's origin is hit at distance 0 (unless
// the system's queries_start_in_colliders is off).
// Results point at live components; use them within the frame.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/layer_mask.hpp"

class b2World;

namespace gc {

class Collider;
class GameObject;
class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
class StaticTree;
}

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;    // the collider's object
  Rigidbody* rigidbody = nullptr;  // the body the collider is part of, if any
  Vec2 point{};
  Vec2 normal{};       // surface normal at the hit, against the ray
  float distance = 0;  // from the origin, world units
  float fraction = 0;  // distance / ray length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
 public:
  explicit Physics(PhysicsSystem& system);
  ~Physics();

  // The nearest collider on the ray (empty hit when none).
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::all(),
                     bool hit_triggers = true);
  // Every collider on the ray, nearest first.
  std::vector<RaycastHit> raycast_all(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::all(),
                                      bool hit_triggers = true);
  // The same into a caller's vector (cleared first), to reuse its storage.
  void raycast_all(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit>& out,
                   LayerMask mask = LayerMask::all(), bool hit_triggers = true);

  // The nearest collider on each of several rays from one origin, into out[i] for
  // directions[i] (an empty hit when none): the same hits as raycast() on each ray, with the
  // colliders around the origin looked up once for the whole fan (a vision cone).
  void raycast_fan(Vec2 origin, std::span<const Vec2> directions, float distance, std::vector<RaycastHit>& out,
                   LayerMask mask = LayerMask::all(), bool hit_triggers = true);

  // Colliders overlapping a circle, or a box of full size `size` turned by angle degrees, in
  // the order the colliders were created.
  std::vector<Collider*> overlap_circle(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                                        bool hit_triggers = true);
  std::vector<Collider*> overlap_box(Vec2 center, Vec2 size, float angle_degrees = 0, LayerMask mask = LayerMask::all(),
                                     bool hit_triggers = true);

 private:
  b2World& prepared_world();
  // Where a query on these layers looks: the static tree alone when it holds all they can hit.
  const physics_detail::StaticTree* statics_for(LayerMask mask);
  PhysicsSystem& system_;
  std::unique_ptr<physics_detail::StaticTree> statics_;
  std::vector<RaycastHit> fan_scratch_;  // one ray's hits inside raycast_fan, kept for its storage
};

}  // namespace gc
