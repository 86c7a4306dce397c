#pragma once
// The physics system of a world: keeps a Box2D world in step with the scene objects that
// carry Rigidbody and collider components, simulates once per fixed step and delivers the
// contact hooks.
//
// Each step: bodies whose transform game code changed are teleported there, pending moves,
// forces and switches are applied, the world is simulated, moved bodies write their pose back
// to their transform, and contacts are compared with the previous step's:
//   trigger begin / persist / end, solid begin / persist,
// each delivered to every component of both objects (and of the body's object when the
// collider sits on a child), as long as that object is active.
//
// Box2D pairs only bodies of which one is dynamic. The system finds the pairs of two
// non-dynamic bodies itself, so a kinematic or transform-moved trigger still meets a static
// wall, and a static trigger still meets the pieces under it. A kinematic solid against a
// static or kinematic solid is a solid contact. Two static solids never meet. Bodies never
// sleep, so a resting body moved by its transform meets what it lands on.
//
// Deactivating an object, switching a collider off or destroying either ends its contacts;
// the trigger end goes to the side that remains (a destroyed side gets nothing, and the
// survivor's Contact then holds an empty collider handle but the tag it had).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/contact.hpp"
#include "platform/core/system.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/physics_queries.hpp"

class b2Body;
class b2World;

namespace gc {

class World;
class Collider;
class Rigidbody;
namespace physics_detail {
struct BodyRec;
struct ColliderRec;
struct Pose;
class ContactTracker;
class LayerFilter;
}  // namespace physics_detail

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  const char* name() const override { return "physics"; }

  void physics_step(float dt) override;
  void object_destroyed(GameObject& object) override;
  void component_destroyed(Component& component) override;

  Physics& queries() { return queries_; }
  World& world() const { return world_; }

  // World gravity (default none: the game is seen from above).
  void set_gravity(Vec2 gravity);
  Vec2 gravity() const;

  // Whether a ray starting inside a collider hits it at distance 0 (default yes).
  void set_queries_start_in_colliders(bool on) { queries_start_in_colliders_ = on; }
  bool queries_start_in_colliders() const { return queries_start_in_colliders_; }

  // Which layers meet (default: every pair).
  void set_layers_collide(int layer_a, int layer_b, bool collide);
  bool layers_collide(int layer_a, int layer_b) const;

  // Called by Rigidbody and collider components when they come to life.
  void track(Rigidbody& body);
  void track(Collider& collider);
  // Builds what components created since the last step need (also done before queries).
  void flush_new();

  // Counts changes to the static pieces (built, removed, moved, switched) and to the layers of
  // colliders on moving bodies, so queries know when what they keep about walls is stale.
  uint64_t static_layout_version() const { return static_layout_version_; }
  uint64_t moving_layers_version() const { return moving_layers_version_; }
  // Called by Rigidbody when its body type changes.
  void body_type_changed() {
    ++static_layout_version_;
    ++moving_layers_version_;
  }

  // The underlying Box2D world (benchmarks compare against it).
  b2World& box2d() { return *b2world_; }

 private:
  using BodyRec = physics_detail::BodyRec;
  using ColliderRec = physics_detail::ColliderRec;

  BodyRec* body_rec_for(Rigidbody& rigidbody);
  BodyRec* static_rec_for(GameObject& object);
  void attach(ColliderRec& rec);
  void detach(ColliderRec& rec);
  void reattach_under(GameObject& object);
  void remove_collider(Collider& collider);
  void remove_rigidbody(Rigidbody& rigidbody);
  void drop_body(BodyRec& rec);
  void destroy_fixture(ColliderRec& rec);
  void purge_dead();
  // A fixture of this body came, went, moved or changed layer.
  void layout_changed(const b2Body* body);

  void sync_bodies(float dt);
  void sync_body(BodyRec& rec, float dt);
  void teleport(BodyRec& rec, const physics_detail::Pose& now);
  void apply_moves(BodyRec& rec, float dt);
  void sync_colliders();
  void sync_collider(ColliderRec& rec);
  void build_fixture(ColliderRec& rec);
  void refilter(ColliderRec& rec);
  void update_mass(BodyRec& rec);
  void write_back();

  World& world_;
  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<physics_detail::LayerFilter> filter_;
  std::unique_ptr<physics_detail::ContactTracker> contacts_;
  Physics queries_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<Ref<Component>> new_components_;
  std::vector<Ref<Collider>> to_reattach_;
  // The static body of each object whose colliders have no Rigidbody (looked up, never walked).
  std::unordered_map<const GameObject*, BodyRec*> static_bodies_;
  uint64_t next_collider_id_ = 1;
  bool queries_start_in_colliders_ = true;
  uint64_t static_layout_version_ = 0;
  uint64_t moving_layers_version_ = 0;
};

// Adds the physics system to a world (or returns the one it has) and picks up the bodies and
// colliders already there.
PhysicsSystem& install_physics(World& world);
// The queries of the running world (its physics system is installed when missing).
Physics& physics();

}  // namespace gc
