#pragma once
// Colliders: the shapes of a body. A collider belongs to the body of its own object or of the
// nearest ancestor with a Rigidbody; without one it is a static part of the world (and is
// moved by setting its transform). Shapes follow the object's transform, scale included.
//
// A trigger collider only reports overlaps (trigger begin / persist / end); a solid one also
// blocks dynamic bodies (solid begin / persist). Switching a collider off (enabled flag)
// removes it from the world and ends its contacts.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

namespace physics_detail {
struct ColliderRec;
}
class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  void on_create() override;

  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger) { is_trigger_ = trigger; }
  // Centre of the shape in the object's own frame.
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset) { offset_ = offset; }
  // The body this collider is part of (nullptr while it is a static part of the world).
  Rigidbody* attached_rigidbody() const;
  bool is_circle() const { return circle_; }
  // Order in which physics took the collider in; breaks ties between query results.
  uint64_t physics_order() const;

 protected:
  Collider() = default;  // only as a BoxCollider or CircleCollider
  template <class T>
  static void reflect_common(Fields<T>& f) {
    // The files use the accessors' names, here and for the shapes' size and radius: the
    // members are private behind their setters.
    f.field("is_trigger", &T::is_trigger_);
    f.field("offset", &T::offset_);
  }
  bool is_trigger_ = false;
  Vec2 offset_{};
  bool circle_ = false;  // a CircleCollider (else a BoxCollider)

 private:
  friend class PhysicsSystem;
  physics_detail::ColliderRec* rec_ = nullptr;
  bool tracked_ = false;
};

class BoxCollider : public Collider {
 public:
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) { size_ = size; }
  static void reflect(Fields<BoxCollider>& f);

 private:
  Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
 public:
  CircleCollider() { circle_ = true; }
  float radius() const { return radius_; }
  void set_radius(float radius) { radius_ = radius; }
  static void reflect(Fields<CircleCollider>& f);

 private:
  float radius_ = 0.5f;
};

}  // namespace gc
