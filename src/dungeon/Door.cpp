#include "dungeon/Door.hpp"

#include "platform/physics/collider.hpp"

GC_REGISTER_COMPONENT(Door);

void Door::on_trigger_persist(const gc::Contact& contact) {
  if (contact.other_tag != "wall_door") return;
  if (gc::GameObject* piece = contact.other.get()) world().destroy(piece);
  // The trigger has done its work once the opening is clear.
  if (auto* box = get_component<gc::BoxCollider>()) box->set_enabled(false);
}

void Door::reflect(gc::Fields<Door>& f) { f.field("doorType", &Door::doorType); }
