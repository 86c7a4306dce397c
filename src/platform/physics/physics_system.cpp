/*
 * Ties Rigidbody and Collider components to Box2D bodies and fixtures through one record each.
 * track() only queues a component; flush_new() later makes its record and attaches each collider
 * to the Rigidbody found at or above it, or else to a static body of its own object. A new or
 * removed body queues the affected colliders for re-attachment, which flush_new() also drains.
 * bodies_ and colliders_ own the records, while components, body lists and static_bodies_ hold raw
 * pointers that have to be cleared before a record is erased.
 */
#include "platform/physics/physics_system.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/layer_filter.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shapes.hpp"

namespace gc {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::finite;
using physics_detail::Pose;

namespace {

b2BodyType b2_type_of(BodyType type) {
  switch (type) {
    case BodyType::kinematic:
      return b2_kinematicBody;
    case BodyType::static_body:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Erasing destroys the item, so raw pointers to it have to be cleared beforehand. An item not in
// the list is ignored.
template <class T>
void erase_owned(std::vector<std::unique_ptr<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world),
      b2world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      filter_(std::make_unique<physics_detail::LayerFilter>()),
      contacts_(std::make_unique<physics_detail::ContactTracker>(*b2world_, *filter_, colliders_)),
      queries_(*this) {
  // A resting body moved by its transform must still meet what it lands on.
  b2world_->SetAllowSleeping(false);
  b2world_->SetContactFilter(filter_.get());
}

PhysicsSystem::~PhysicsSystem() {
  // Components can outlive the system, so their pointers into the records are cleared before the
  // records are freed. A component already gone gives null here.
  for (auto& rec : colliders_)
    if (Collider* c = rec->component.get()) c->rec_ = nullptr;
  for (auto& rec : bodies_)
    if (Rigidbody* rb = rec->rigidbody.get()) rb->rec_ = nullptr;
}

// ---- settings ----------------------------------------------------------------------------

void PhysicsSystem::set_gravity(Vec2 gravity) { b2world_->SetGravity(b2Vec2(gravity.x, gravity.y)); }

Vec2 PhysicsSystem::gravity() const {
  b2Vec2 g = b2world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::set_layers_collide(int layer_a, int layer_b, bool collide) {
  filter_->set(layer_a, layer_b, collide);
  // Existing fixtures were paired under the old rule, so each one is filtered again.
  for (auto& rec : colliders_)
    if (rec->fixture) refilter(*rec);
}

bool PhysicsSystem::layers_collide(int layer_a, int layer_b) const { return filter_->meet(layer_a, layer_b); }

// ---- tracking components -------------------------------------------------------------------

void PhysicsSystem::track(Rigidbody& body) {
  // Keeps a component from being queued twice. Removal clears the flag, so the component can be
  // tracked again.
  if (body.tracked_) return;
  body.tracked_ = true;
  // Held as a Ref because the component may be destroyed before the next flush, which then skips
  // it.
  new_components_.push_back(Ref<Component>(&body));
}

void PhysicsSystem::track(Collider& collider) {
  if (collider.tracked_) return;
  collider.tracked_ = true;
  new_components_.push_back(Ref<Component>(&collider));
}

void PhysicsSystem::flush_new() {
  // Attaching a collider can build a body, and that can queue further colliders, so this runs
  // until both lists are empty. Each list is swapped out first, so it may grow while its old
  // content is walked.
  while (!new_components_.empty() || !to_reattach_.empty()) {
    std::vector<Ref<Component>> fresh;
    fresh.swap(new_components_);
    for (const Ref<Component>& ref : fresh) {
      Component* c = ref.get();
      if (!c) continue;
      if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
        body_rec_for(*rb);
      } else if (auto* col = dynamic_cast<Collider*>(c)) {
        if (col->rec_) continue;
        auto rec = std::make_unique<ColliderRec>();
        rec->component = col;
        rec->collider = col;
        rec->object = &col->game_object();
        rec->id = next_collider_id_++;
        rec->layer = col->game_object().layer();
        col->rec_ = rec.get();
        // The record is listed before it has a body. reattach_under(), which may run inside
        // attach(), knows it by the null body and passes over it.
        colliders_.push_back(std::move(rec));
        attach(*col->rec_);
      }
    }
    std::vector<Ref<Collider>> moved;
    moved.swap(to_reattach_);
    for (const Ref<Collider>& ref : moved) {
      Collider* c = ref.get();
      // The collider may have been destroyed or removed since it was queued.
      if (!c || !c->rec_) continue;
      detach(*c->rec_);
      attach(*c->rec_);
    }
  }
}

BodyRec* PhysicsSystem::body_rec_for(Rigidbody& rb) {
  if (rb.rec_) return rb.rec_;
  GameObject& owner = rb.game_object();
  auto rec = std::make_unique<BodyRec>();
  rec->owner = &owner;
  rec->rigidbody = &rb;
  rec->pose = physics_detail::pose_of(owner.transform());
  // A pose with NaN or infinity starts at the origin with angle 0 instead of reaching Box2D.
  b2Transform frame = finite(rec->pose) ? physics_detail::frame_of(rec->pose) : b2Transform(b2Vec2(0, 0), b2Rot(0));

  b2BodyDef def;
  def.type = b2_type_of(rb.body_type_);
  def.position = frame.p;
  def.angle = frame.q.GetAngle();
  def.linearVelocity = b2Vec2(rb.velocity_.x, rb.velocity_.y);
  // The component holds degrees per second and Box2D takes radians: 90 becomes about 1.57.
  def.angularVelocity = rb.angular_velocity_ * kDegToRad;
  def.linearDamping = rb.linear_damping_;
  def.angularDamping = rb.angular_damping_;
  def.fixedRotation = rb.fixed_rotation_;
  def.gravityScale = rb.gravity_scale_;
  def.allowSleep = false;
  def.enabled = owner.active_in_hierarchy() && rb.enabled();
  rec->enabled = def.enabled;
  rec->synced_position = def.position;
  rec->synced_angle = def.angle;
  rec->body = b2world_->CreateBody(&def);
  // Force and torque collected before the body existed are handed over once, then zeroed so they
  // do not count again.
  if (rb.force_.x != 0 || rb.force_.y != 0) rec->body->ApplyForceToCenter(b2Vec2(rb.force_.x, rb.force_.y), true);
  if (rb.torque_ != 0) rec->body->ApplyTorque(rb.torque_, true);
  rb.force_ = {};
  rb.torque_ = 0;
  // Must be set before reattach_under(), which compares each collider's body with the rec_ of the
  // Rigidbody above it.
  rb.rec_ = rec.get();
  bodies_.push_back(std::move(rec));
  // Colliders of this object and of its children now belong to this body.
  reattach_under(owner);
  return rb.rec_;
}

BodyRec* PhysicsSystem::static_rec_for(GameObject& object) {
  auto found = static_bodies_.find(&object);
  if (found != static_bodies_.end()) return found->second;
  auto rec = std::make_unique<BodyRec>();
  rec->owner = &object;
  rec->owner_key = &object;
  rec->implicit_static = true;
  rec->pose = physics_detail::pose_of(object.transform());
  b2Transform frame = finite(rec->pose) ? physics_detail::frame_of(rec->pose) : b2Transform(b2Vec2(0, 0), b2Rot(0));
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = frame.p;
  def.angle = frame.q.GetAngle();
  def.enabled = true;
  rec->synced_position = def.position;
  rec->synced_angle = def.angle;
  rec->body = b2world_->CreateBody(&def);
  BodyRec* raw = rec.get();
  bodies_.push_back(std::move(rec));
  static_bodies_[&object] = raw;
  return raw;
}

void PhysicsSystem::attach(ColliderRec& rec) {
  GameObject& object = rec.collider->game_object();
  Rigidbody* rb = object.get_component_in_parent<Rigidbody>();
  BodyRec* body = rb ? body_rec_for(*rb) : static_rec_for(object);
  if (rec.body) return;  // attached meanwhile, while the body was being made
  rec.body = body;
  rec.parent = object.parent();
  body->colliders.push_back(&rec);
  body->mass_dirty = true;
  // Shape geometry is in the body's frame, so what was computed for an earlier body must not pass
  // as current for this one.
  rec.inputs = {};
  rec.inputs_chain_version = physics_detail::kNotSeen;
  sync_collider(rec);
}

void PhysicsSystem::detach(ColliderRec& rec) {
  BodyRec* body = rec.body;
  if (!body) return;
  // Has to come before rec.body is cleared, since destroy_fixture() reaches the Box2D body through
  // it.
  destroy_fixture(rec);
  auto& list = body->colliders;
  list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
  rec.body = nullptr;
  body->mass_dirty = true;
  // A static body exists just for its colliders and goes with the last one; body and list are
  // invalid after this. A Rigidbody's body stays even when empty.
  if (body->implicit_static && list.empty()) drop_body(*body);
}

void PhysicsSystem::reattach_under(GameObject& object) {
  for (auto& rec : colliders_) {
    if (!rec->body) continue;  // being attached right now
    Collider* c = rec->component.get();
    if (!c) continue;
    GameObject& o = c->game_object();
    if (&o != &object && !o.is_descendant_of(&object)) continue;
    Rigidbody* rb = o.get_component_in_parent<Rigidbody>();
    BodyRec* wanted = rb ? rb->rec_ : nullptr;
    // A collider already on the right body stays. wanted is also null when the Rigidbody above has
    // no record yet; a collider on its own static body can then wait, as body_rec_for() calls this
    // again once that record exists.
    if (rec->body == wanted || (!wanted && rec->body->implicit_static && rec->body->owner.get() == &o)) continue;
    to_reattach_.push_back(Ref<Collider>(c));
  }
}

void PhysicsSystem::destroy_fixture(ColliderRec& rec) {
  if (!rec.fixture) return;
  layout_changed(rec.body->body);
  rec.body->body->DestroyFixture(rec.fixture);
  rec.fixture = nullptr;
  rec.body->mass_dirty = true;
}

void PhysicsSystem::drop_body(BodyRec& rec) {
  for (ColliderRec* c : rec.colliders) {
    c->fixture = nullptr;  // destroyed with the body
    c->body = nullptr;
  }
  rec.colliders.clear();
  // Called while the Box2D body still exists, since DestroyBody() frees it.
  layout_changed(rec.body);
  b2world_->DestroyBody(rec.body);
  if (Rigidbody* rb = rec.rigidbody.get()) rb->rec_ = nullptr;
  if (rec.implicit_static) static_bodies_.erase(rec.owner_key);
  erase_owned(bodies_, &rec);
}

void PhysicsSystem::remove_collider(Collider& collider) {
  ColliderRec* rec = collider.rec_;
  collider.tracked_ = false;
  // A component that was queued but not yet flushed has no record to undo.
  if (!rec) return;
  contacts_->forget(*rec);
  detach(*rec);
  collider.rec_ = nullptr;
  erase_owned(colliders_, rec);
}

void PhysicsSystem::remove_rigidbody(Rigidbody& rigidbody) {
  BodyRec* rec = rigidbody.rec_;
  rigidbody.tracked_ = false;
  if (!rec) return;
  // Copied because drop_body() empties the list and frees the record.
  std::vector<ColliderRec*> parts = rec->colliders;
  rec->rigidbody.reset();
  drop_body(*rec);
  // The record's handle was reset above, so drop_body() could not reach the component to clear
  // this.
  rigidbody.rec_ = nullptr;
  // The parts go to the next body up, or become static; a part of an object that is going
  // away is removed on its own.
  for (ColliderRec* part : parts) {
    Collider* c = part->component.get();
    if (c && !c->game_object().destroy_pending()) to_reattach_.push_back(Ref<Collider>(c));
  }
}

void PhysicsSystem::object_destroyed(GameObject& object) {
  // Colliders go first, so that removing the Rigidbody finds only parts on other objects, such as
  // children, left to queue for re-attachment.
  for (const auto& c : object.components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) remove_collider(*col);
  for (const auto& c : object.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) remove_rigidbody(*rb);
}

void PhysicsSystem::component_destroyed(Component& component) {
  if (auto* col = dynamic_cast<Collider*>(&component))
    remove_collider(*col);
  else if (auto* rb = dynamic_cast<Rigidbody*>(&component))
    remove_rigidbody(*rb);
}

// Components freed without a notice (possible only around world teardown) must not leave
// Box2D pointing at them.
void PhysicsSystem::purge_dead() {
  // The index stays put after an erase, because the next record slides into its place.
  for (size_t i = 0; i < colliders_.size();) {
    ColliderRec& rec = *colliders_[i];
    if (rec.component) {
      ++i;
      continue;
    }
    contacts_->forget(rec);
    detach(rec);
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Runs after the collider pass, whose detach() may itself drop static bodies. drop_body() erases
  // the record at i, so i moves on only past live ones.
  for (size_t i = 0; i < bodies_.size();) {
    BodyRec& rec = *bodies_[i];
    bool dead = !rec.owner || (!rec.implicit_static && !rec.rigidbody);
    if (!dead) {
      ++i;
      continue;
    }
    // Surviving parts are queued before drop_body() empties the list.
    for (ColliderRec* part : rec.colliders)
      if (Collider* c = part->component.get()) to_reattach_.push_back(Ref<Collider>(c));
    drop_body(rec);
  }
}

// ---- installation ------------------------------------------------------------------------

PhysicsSystem& install_physics(World& world) {
  if (auto* existing = world.system<PhysicsSystem>()) return *existing;
  auto& system = world.add_system<PhysicsSystem>(world);
  // Components made before the system are only queued here. Their order does not matter, since
  // attach() builds a missing body on demand.
  for (GameObject* object : world.objects())
    for (const auto& c : object->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) system.track(*rb);
      if (auto* col = dynamic_cast<Collider*>(c.get())) system.track(*col);
    }
  return system;
}

// Needs a current world, as the pointer is dereferenced at once.
Physics& physics() { return install_physics(*World::current()).queries(); }

}  // namespace gc
