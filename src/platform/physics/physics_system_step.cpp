// One physics step: scene changes into Box2D, the simulation, poses back, contacts out.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shapes.hpp"

namespace gc {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::finite;
using physics_detail::Pose;

namespace {
// Step takes both counts: more iterations resolve contacts more exactly but make each step slower.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

// Scene poses go into the bodies before the colliders, since geometry_of expresses a shape in its
// body's current frame. Poses and velocities are copied out only after Step.
void PhysicsSystem::physics_step(float dt) {
  purge_dead();
  flush_new();
  sync_bodies(dt);
  sync_colliders();
  flush_new();  // colliders found re-parented
  // Mass comes after the collider work, because build_fixture marks the body dirty and a new
  // fixture makes Box2D recompute mass from areas.
  for (auto& rec : bodies_)
    if (rec->mass_dirty) update_mass(*rec);
  b2world_->Step(dt, kVelocityIterations, kPositionIterations);
  write_back();
  contacts_->update();
}

// Counts changes to static and moving bodies apart, so a change to a moving collider alone does
// not force the static query tree to be rebuilt.
void PhysicsSystem::layout_changed(const b2Body* body) {
  if (body->GetType() == b2_staticBody)
    ++static_layout_version_;
  else
    ++moving_layers_version_;
}

void PhysicsSystem::sync_bodies(float dt) {
  for (auto& rec : bodies_) sync_body(*rec, dt);
}

void PhysicsSystem::sync_body(BodyRec& rec, float dt) {
  GameObject* owner = rec.owner.get();
  if (!owner) return;
  Rigidbody* rb = rec.rigidbody.get();
  bool enabled = owner->active_in_hierarchy() && (!rb || rb->enabled());
  if (enabled != rec.enabled) {
    rec.body->SetEnabled(enabled);
    layout_changed(rec.body);
    rec.enabled = enabled;
  }
  // A disabled body keeps its old seen_chain_version and its pending moves, so both are taken up
  // in the first step after it is enabled again.
  if (!enabled) return;
  // An unchanged transform chain means the pose is the one seen last time.
  uint64_t version = owner->transform().chain_version();
  if (version != rec.seen_chain_version) {
    // Recorded even when the pose is then refused, so a broken pose is not examined again until
    // the chain changes.
    rec.seen_chain_version = version;
    Pose now = physics_detail::pose_of(owner->transform());
    // A broken pose (NaN, infinity) would poison Box2D's tree; the body stays where it was.
    if (!(now == rec.pose) && finite(now)) teleport(rec, now);
  }
  // Moves follow the teleport because their speed is measured from where the body stands at this
  // point.
  if (rb) apply_moves(rec, dt);
}

void PhysicsSystem::teleport(BodyRec& rec, const Pose& now) {
  // Fixtures hold body-space corners with the scale already applied, so a new scale needs new
  // ones. A rotation can tilt the object out of the plane and change its outline; after a plain
  // turn about z the corners come out nearly equal and sync_collider keeps the fixture.
  if (now.rotation != rec.pose.rotation || now.scale != rec.pose.scale) rec.shapes_dirty = true;
  b2Transform frame = physics_detail::frame_of(now);
  rec.body->SetTransform(frame.p, frame.q.GetAngle());
  // StaticTree stores boxes for static bodies, but only layers for moving ones, and a new position
  // leaves layers alone.
  if (rec.body->GetType() == b2_staticBody) layout_changed(rec.body);
  rec.body->SetAwake(true);
  rec.pose = now;
  // Read back from Box2D so that the exact comparison in write_back finds no difference for a body
  // the step leaves still.
  rec.synced_position = rec.body->GetPosition();
  rec.synced_angle = rec.body->GetAngle();
}

// Turns pending targets into motion for one step. Each target is cleared as it is used, so it acts
// once, and non-finite ones are dropped. dt must be above zero, as both speeds are divided by it.
void PhysicsSystem::apply_moves(BodyRec& rec, float dt) {
  Rigidbody& rb = *rec.rigidbody;
  b2Body* body = rec.body;
  bool is_static = body->GetType() == b2_staticBody;
  if (rb.move_target_ && !finite(*rb.move_target_)) rb.move_target_.reset();
  if (rb.move_angle_ && !std::isfinite(*rb.move_angle_)) rb.move_angle_.reset();
  if (rb.move_target_) {
    b2Vec2 target(rb.move_target_->x, rb.move_target_->y);
    rb.move_target_.reset();
    if (is_static) {
      // Static bodies are not moved by velocity, so this one jumps. synced_position keeps its old
      // value, which is how write_back notices the jump and copies it to the transform.
      body->SetTransform(target, body->GetAngle());
      layout_changed(body);
    } else {
      rec.saved_velocity = body->GetLinearVelocity();
      rec.restore_velocity = true;
      // The speed that covers the distance in one step if nothing interferes: from x = 2 to 2.1
      // with dt = 0.02 it is 0.1 / 0.02 = 5 units per second.
      body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
    }
  }
  if (rb.move_angle_) {
    float target = *rb.move_angle_ * kDegToRad;
    rb.move_angle_.reset();
    if (is_static) {
      body->SetTransform(body->GetPosition(), target);
      layout_changed(body);
    } else {
      rec.saved_angular = body->GetAngularVelocity();
      rec.restore_angular = true;
      // The difference is not wrapped: from 350 degrees, a target of 370 turns on by 20, while a
      // target of 10 turns back by 340.
      body->SetAngularVelocity((target - body->GetAngle()) / dt);
    }
  }
}

void PhysicsSystem::sync_colliders() {
  for (auto& rec : colliders_) sync_collider(*rec);
  // Cleared only after the whole collider loop, since several colliders can share a body and each
  // must see the flag.
  for (auto& rec : bodies_) rec->shapes_dirty = false;
}

void PhysicsSystem::sync_collider(ColliderRec& rec) {
  Collider* c = rec.component.get();
  if (!c || !rec.body) return;
  GameObject& object = c->game_object();
  if (object.parent() != rec.parent) {
    // Re-parented: it may now belong to another body (done before the next step or query).
    rec.parent = object.parent();
    to_reattach_.push_back(Ref<Collider>(c));
  }
  bool wanted = rec.body->enabled && c->enabled() && object.active_in_hierarchy();
  if (!wanted) {
    destroy_fixture(rec);
    return;
  }
  int layer = object.layer();
  bool relayered = layer != rec.layer;
  rec.layer = layer;
  // The transform chain is read again only when its version says it may have changed.
  uint64_t version = object.transform().chain_version();
  bool inputs_changed = false;
  // The fields are compared as well as the version, because a changed size, radius, offset or
  // trigger flag is not a transform change.
  if (version != rec.inputs_chain_version || !physics_detail::same_fields(*c, rec.inputs)) {
    static thread_local physics_detail::ShapeInputs scratch;
    physics_detail::inputs_of(*c, rec.body->owner.get(), scratch);
    // A new version need not mean new inputs: the chain stops below the body's owner, so moving
    // the owner leaves it equal. Swapping hands the old buffer to scratch for reuse.
    inputs_changed = !(scratch == rec.inputs);
    if (inputs_changed) std::swap(rec.inputs, scratch);
    rec.inputs_chain_version = version;
  }
  bool keep = rec.fixture && !inputs_changed && !rec.body->shapes_dirty;
  physics_detail::ShapeGeom geom;
  if (!keep && rec.fixture) {
    geom = physics_detail::geometry_of(*c, rec.body->body->GetTransform());
    // Inputs can differ and still give the same shape; keeping the fixture then avoids a rebuild
    // and a new mass computation.
    keep = geom.near(rec.geom);
  }
  if (keep) {
    if (relayered) refilter(rec);
    return;
  }
  if (!rec.fixture) geom = physics_detail::geometry_of(*c, rec.body->body->GetTransform());
  // Stored only when a fixture is built, so small drifts add up against the built shape: at 4e-6
  // per step, the third step reaches 1.2e-5, passes the 1e-5 tolerance and rebuilds.
  rec.geom = geom;
  build_fixture(rec);
}

void PhysicsSystem::refilter(ColliderRec& rec) {
  rec.fixture->Refilter();
  layout_changed(rec.body->body);
  // Refilter alone looks for new pairs only after the next step; setting the pose it has
  // makes Box2D look at the start of it.
  b2Body* body = rec.body->body;
  body->SetTransform(body->GetPosition(), body->GetAngle());
}

void PhysicsSystem::build_fixture(ColliderRec& rec) {
  destroy_fixture(rec);
  physics_detail::ShapeHolder holder;
  physics_detail::make_shape(rec.geom, holder);
  b2FixtureDef def;
  def.shape = holder.shape;
  def.isSensor = rec.geom.sensor;
  def.density = 1;
  def.friction = 0.4f;
  // layer_of in the static tree reads this pointer back, so the record must keep its address as
  // long as the fixture lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  rec.fixture = rec.body->body->CreateFixture(&def);
  layout_changed(rec.body->body);
  ++rec.shape_version;
  rec.body->mass_dirty = true;
}

// Box2D derives mass from shape areas; the body's own mass replaces it, keeping the
// distribution (centre and inertia) the shapes give.
void PhysicsSystem::update_mass(BodyRec& rec) {
  rec.mass_dirty = false;
  Rigidbody* rb = rec.rigidbody.get();
  if (!rb || rec.body->GetType() != b2_dynamicBody) return;
  rec.body->ResetMassData();
  b2MassData md;
  rec.body->GetMassData(&md);
  // The floor keeps a zero or negative mass usable; Rigidbody::add_impulse applies the same one.
  float mass = std::max(rb->mass(), 1e-4f);
  if (md.mass > 0) {
    // Inertia scales with mass for a given outline: shapes of area 6 at density 1 give md.mass =
    // 6, so a body mass of 3 halves I.
    md.I *= mass / md.mass;
  } else {
    // With no shape area the mass sits at the body origin, and zero inertia means torque does not
    // turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  rec.body->SetMassData(&md);
}

void PhysicsSystem::write_back() {
  for (auto& owned : bodies_) {
    BodyRec& rec = *owned;
    if (rec.implicit_static || !rec.enabled) continue;
    b2Body* body = rec.body;
    // Restored before the velocity is read below, so the component reports the body's own velocity
    // and not the one used to reach a move target.
    if (rec.restore_velocity) body->SetLinearVelocity(rec.saved_velocity);
    if (rec.restore_angular) body->SetAngularVelocity(rec.saved_angular);
    rec.restore_velocity = rec.restore_angular = false;
    Rigidbody* rb = rec.rigidbody.get();
    GameObject* owner = rec.owner.get();
    if (!rb || !owner) continue;
    b2Vec2 v = body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angular_velocity_ = body->GetAngularVelocity() * kRadToDeg;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    if (p == rec.synced_position && angle == rec.synced_angle) continue;
    Transform& t = owner->transform();
    // Box2D knows no z, so the depth comes from the last known pose.
    if (!(p == rec.synced_position)) t.set_position({p.x, p.y, rec.pose.position.z});
    if (angle != rec.synced_angle)
      t.set_rotation(Quat::angle_axis((angle - rec.synced_angle) * kRadToDeg, {0, 0, 1}) * rec.pose.rotation);
    // Reading the transform back makes rec.pose match what sync_body will compute next step;
    // otherwise this write would look like a change made by the scene and cause a teleport.
    rec.pose.position = t.position();
    rec.pose.rotation = t.rotation();
    rec.synced_position = p;
    rec.synced_angle = angle;
  }
}

}  // namespace gc
