#include "dungeon/Door.hpp"

#include "common/tags.hpp"
#include "platform/physics/collider.hpp"

GC_REGISTER_COMPONENT(Door);

void Door::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag != tags::wall_door) return;
  if (gc::GameObject* piece = contact.other.get()) world().destroy(piece);
  clearedPiece_ = true;
}

// The trigger goes off once the opening is clear, at the next step: a collider switched off
// during a step hears nothing more in that step, and the pieces of both rooms must go.
void Door::on_physics_step() {
  if (!clearedPiece_) return;
  if (auto* box = get_component<gc::BoxCollider>()) box->set_enabled(false);
  clearedPiece_ = false;
}

void Door::reflect(gc::Fields<Door>& f) { GC_FIELD(f, doorType); }
