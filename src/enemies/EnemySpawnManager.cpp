#include "enemies/EnemySpawnManager.hpp"

#include <cmath>

#include "common/tags.hpp"
#include "dungeon/Room.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyScript.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(EnemySpawnManager);

namespace {

// A barrier stands on the wall piece that closes its doorway (the room scene puts both half a
// unit inside the door); the pieces of the room behind are a unit further out.
constexpr float kBarrierOnPiece = 0.25f;
// The barriers stand half a unit inside the room's edges; inside them is the room's floor.
constexpr float kBarrierInset = 0.5f;

}  // namespace

void EnemySpawnManager::reflect(gc::Fields<EnemySpawnManager>& f) {
  GC_FIELD(f, walls);
  GC_FIELD(f, isOpen);
  GC_FIELD(f, p);
  GC_METHOD(f, OpenDoors);
  GC_METHOD(f, CloseDoors);
}

void EnemySpawnManager::on_start() {
  if (gc::GameObject* o = world().find_with_tag(tags::Player)) p = o->get_component<player>();
}

void EnemySpawnManager::on_frame() {
  // Without an avatar there is no fight to lock the room for.
  if (!p) return;
  bool close = p->inCombat && fight_inside();
  if (close && isOpen)
    CloseDoors();
  else if (!close && !isOpen)
    OpenDoors();
}

void EnemySpawnManager::OpenDoors() {
  set_barriers(false);
  isOpen = true;
}

void EnemySpawnManager::CloseDoors() {
  set_barriers(true);
  isOpen = false;
}

bool EnemySpawnManager::fight_inside() const {
  const Room* room = game_object().get_component_in_parent<Room>();
  if (!room) return true;
  const gc::Vec3 centre = room->GetRoomCentre();
  const float half_w = room->Width * 0.5f, half_h = room->Height * 0.5f;
  auto within = [&](gc::Vec3 at, float inset) {
    return std::abs(at.x - centre.x) < half_w - inset && std::abs(at.y - centre.y) < half_h - inset;
  };
  const gc::Vec3 avatar = p->transform().position();
  // Inside the barriers: only a living enemy of this room, inside them too, is a fight here.
  if (within(avatar, kBarrierInset)) {
    for (const enemyScript* enemy : room->game_object().get_components_in_children<enemyScript>()) {
      const EnemyHealth* health = enemy->game_object().get_component<EnemyHealth>();
      if (health && health->health > 0 && within(enemy->transform().position(), kBarrierInset)) return true;
    }
    return false;
  }
  // In a doorway, between this room's barriers and the next room's: neither may shut on it.
  if (within(avatar, -kBarrierInset)) return false;
  // Elsewhere the room keeps its enemies in while the avatar fights.
  return true;
}

bool EnemySpawnManager::walled_up(const gc::GameObject& wall) const {
  const Room* room = game_object().get_component_in_parent<Room>();
  if (!room) return false;
  // Whether a doorway is open is told by its wall piece, not by this room's door: a door of
  // either room clears the pieces on both sides of the passage, and a room's own door may
  // have been switched off by a prune that ran before the room behind it was there.
  const gc::Vec3 at = wall.transform().position();
  for (const gc::GameObject* piece : world().find_all_with_tag(tags::wall_door))
    if (!piece->destroy_pending() && piece->is_descendant_of(&room->game_object()) &&
        gc::distance(piece->transform().position(), at) <= kBarrierOnPiece)
      return true;
  return false;
}

void EnemySpawnManager::set_barriers(bool active) {
  // A barrier may have gone with its room piece; the rest still follow.
  for (gc::Ref<gc::GameObject>& wall : walls)
    if (wall) wall->set_active(active && !walled_up(*wall));
}
