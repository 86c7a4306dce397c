/*
 * Registers the two collider components, hands new colliders to the physics system and describes
 * their fields for reflection. What physics knows of a collider sits behind rec_, which starts out
 * null.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(BoxCollider, "BoxCollider");
GC_REGISTER_COMPONENT_AS(CircleCollider, "CircleCollider");

namespace {
constexpr double kMaxColliderSide = 10000;  // world units; Box2D is tuned for metres, not kilometres
}  // namespace

void Collider::on_create() {
  if (auto* system = world().system<PhysicsSystem>()) system->track(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
  // A record with a body settles the answer, even if that body has no Rigidbody; until then the
  // object and its ancestors are searched.
  if (rec_ && rec_->body) return rec_->body->rigidbody.get();
  return game_object().get_component_in_parent<Rigidbody>();
}

// Colliders without a record all read 0, so they tie.
uint64_t Collider::physics_order() const { return rec_ ? rec_->id : 0; }

void BoxCollider::reflect(Fields<BoxCollider>& f) {
  reflect_common(f);
  f.field("size", &BoxCollider::size_, {0, kMaxColliderSide});
}

void CircleCollider::reflect(Fields<CircleCollider>& f) {
  reflect_common(f);
  f.field("radius", &CircleCollider::radius_, {0, kMaxColliderSide});
}

}  // namespace gc
