/*
 * Registers the Rigidbody component and keeps its fields and its Box2D body in agreement. While
 * rec_ is null, the setters only fill the fields and the getters answer from the fields or the
 * transform; once it is set, the body is written and read directly. Moves are the exception: they
 * wait in the component until PhysicsSystem::apply_moves uses them. Setters that affect mass mark
 * the record dirty, and update_mass settles it before the next simulation. Angles are degrees here
 * and radians in Box2D.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/physics_system.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Rigidbody, "Rigidbody");

namespace {
b2Vec2 to_b2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 from_b2(b2Vec2 v) { return Vec2{v.x, v.y}; }
}  // namespace

void Rigidbody::reflect(Fields<Rigidbody>& f) {
  // The files use the accessors' names: the members are private because their setters keep
  // the physics body in step.
  f.field("body_type", &Rigidbody::body_type_);
  f.field("mass", &Rigidbody::mass_);
  f.field("gravity_scale", &Rigidbody::gravity_scale_);
  f.field("linear_damping", &Rigidbody::linear_damping_);
  f.field("angular_damping", &Rigidbody::angular_damping_);
  f.field("fixed_rotation", &Rigidbody::fixed_rotation_);
  f.field("velocity", &Rigidbody::velocity_);
}

void Rigidbody::on_create() {
  // In a world without a PhysicsSystem the component is not tracked here and simply holds its
  // values.
  if (auto* system = world().system<PhysicsSystem>()) system->track(*this);
}

void Rigidbody::set_body_type(BodyType type) {
  body_type_ = type;
  if (!rec_) return;
  b2BodyType b2type = type == BodyType::dynamic     ? b2_dynamicBody
                      : type == BodyType::kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
  rec_->body->SetType(b2type);
  // SetType makes Box2D recompute mass from the shapes, so the component's own mass has to be put
  // back.
  rec_->mass_dirty = true;
  if (auto* system = world().system<PhysicsSystem>()) system->body_type_changed();
}

Vec2 Rigidbody::position() const {
  if (rec_) return from_b2(rec_->body->GetPosition());
  return transform().position().xy();
}

float Rigidbody::rotation() const {
  // Box2D does not wrap its angle, so a body that has spun twice from zero reads 720 degrees.
  if (rec_) return rec_->body->GetAngle() * kRadToDeg;
  return angle_of(transform().right().xy());
}

// Only stored, so of several calls before a step the last one counts.
void Rigidbody::move_position(Vec2 position) { move_target_ = position; }
void Rigidbody::move_rotation(float degrees) { move_angle_ = degrees; }

Vec2 Rigidbody::velocity() const { return rec_ ? from_b2(rec_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(Vec2 velocity) {
  velocity_ = velocity;
  if (rec_) rec_->body->SetLinearVelocity(to_b2(velocity));
}

float Rigidbody::angular_velocity() const {
  return rec_ ? rec_->body->GetAngularVelocity() * kRadToDeg : angular_velocity_;
}

void Rigidbody::set_angular_velocity(float degrees_per_second) {
  angular_velocity_ = degrees_per_second;
  if (rec_) rec_->body->SetAngularVelocity(degrees_per_second * kDegToRad);
}

void Rigidbody::add_force(Vec2 force) {
  // The true argument wakes a sleeping body, which would otherwise ignore the force.
  if (rec_)
    rec_->body->ApplyForceToCenter(to_b2(force), true);
  else
    force_ += force;
}

void Rigidbody::add_impulse(Vec2 impulse) {
  if (rec_) {
    rec_->body->ApplyLinearImpulseToCenter(to_b2(impulse), true);
  } else if (body_type_ == BodyType::dynamic) {
    // Without a body the impulse becomes a change of stored velocity: an impulse of 6 on a mass of
    // 2 adds 3. Kinematic and static bodies skip this, as Box2D ignores impulses on them too.
    velocity_ += impulse / std::max(mass_, 1e-4f);
  }
}

void Rigidbody::add_torque(float torque) {
  if (rec_)
    rec_->body->ApplyTorque(torque, true);
  else
    torque_ += torque;
}

void Rigidbody::set_mass(float mass) {
  mass_ = mass;
  if (rec_) rec_->mass_dirty = true;
}

void Rigidbody::set_gravity_scale(float scale) {
  gravity_scale_ = scale;
  if (rec_) rec_->body->SetGravityScale(scale);
}

void Rigidbody::set_linear_damping(float damping) {
  linear_damping_ = damping;
  if (rec_) rec_->body->SetLinearDamping(damping);
}

void Rigidbody::set_angular_damping(float damping) {
  angular_damping_ = damping;
  if (rec_) rec_->body->SetAngularDamping(damping);
}

void Rigidbody::set_fixed_rotation(bool fixed) {
  fixed_rotation_ = fixed;
  if (rec_) {
    rec_->body->SetFixedRotation(fixed);
    // SetFixedRotation also resets the mass to the one from the shapes, so update_mass must run
    // again.
    rec_->mass_dirty = true;
  }
}

}  // namespace gc
