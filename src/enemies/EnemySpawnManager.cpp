#include "enemies/EnemySpawnManager.hpp"

#include "common/tags.hpp"
#include "dungeon/Room.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(EnemySpawnManager);

namespace {

// A barrier stands on the wall piece that closes its doorway (the room scene puts both half a
// unit inside the door); the pieces of the room behind are a unit further out.
constexpr float kBarrierOnPiece = 0.25f;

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
  if (p->inCombat && isOpen)
    CloseDoors();
  else if (!p->inCombat && !isOpen)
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
