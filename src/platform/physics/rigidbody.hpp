#pragma once
// Rigidbody: the physics body of its object. Colliders on the object and on children without
// a body of their own are parts of it. Positions are world units, angles degrees.
//
// Dynamic bodies are moved by the solver; kinematic bodies move only by their velocity (or
// move_position) and are not pushed; static bodies do not move unless their transform is set.
// The enabled flag is the "simulated" switch: a disabled body takes no part in physics.
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

namespace physics_detail {
struct BodyRec;
}
class PhysicsSystem;

enum class BodyType { dynamic, kinematic, static_body };

}  // namespace gc

GC_ENUM_NAMES(gc::BodyType, "dynamic", "kinematic", "static");

namespace gc {

class Rigidbody : public Component {
 public:
  void on_create() override;

  BodyType body_type() const { return body_type_; }
  void set_body_type(BodyType type);
  bool is_kinematic() const { return body_type_ == BodyType::kinematic; }
  // Kinematic on, or back to dynamic.
  void set_kinematic(bool kinematic) { set_body_type(kinematic ? BodyType::kinematic : BodyType::dynamic); }

  // Where the body is now (as of the last physics step or teleport).
  Vec2 position() const;
  float rotation() const;
  // Moves the body to the position during the next physics step: it travels there (and is
  // stopped by what it hits when dynamic); its velocity is unchanged afterwards.
  void move_position(Vec2 position);
  void move_rotation(float degrees);

  Vec2 velocity() const;
  void set_velocity(Vec2 velocity);
  float angular_velocity() const;  // degrees per second, counter-clockwise
  void set_angular_velocity(float degrees_per_second);
  // A force acting during the next physics step (call it every step for a steady push).
  void add_force(Vec2 force);
  // An instant change of momentum (mass x velocity).
  void add_impulse(Vec2 impulse);
  void add_torque(float torque);

  float mass() const { return mass_; }
  void set_mass(float mass);
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float scale);
  float linear_damping() const { return linear_damping_; }
  void set_linear_damping(float damping);
  float angular_damping() const { return angular_damping_; }
  void set_angular_damping(float damping);
  bool fixed_rotation() const { return fixed_rotation_; }
  void set_fixed_rotation(bool fixed);

  static void reflect(Fields<Rigidbody>& f);

 private:
  friend class PhysicsSystem;
  BodyType body_type_ = BodyType::dynamic;
  float mass_ = 1;
  float gravity_scale_ = 1;
  float linear_damping_ = 0;
  float angular_damping_ = 0.05f;
  bool fixed_rotation_ = false;
  // Kept until the body exists (or applied at the next step).
  Vec2 velocity_{};
  float angular_velocity_ = 0;  // degrees per second
  Vec2 force_{};
  float torque_ = 0;
  std::optional<Vec2> move_target_;
  std::optional<float> move_angle_;  // degrees
  physics_detail::BodyRec* rec_ = nullptr;
  bool tracked_ = false;
};

}  // namespace gc
