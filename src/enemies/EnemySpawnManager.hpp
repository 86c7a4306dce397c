#pragma once
// A room's combat lock: raises the room's barriers while an enemy chases the player and
// drops them when the fight ends. It follows the player's in-combat flag once per frame, so
// the barriers lag the flag by at most one frame; an enemy's death opens them at once through
// OpenDoors(), and a chaser that is still about sets the flag again and closes them next frame.
// A barrier over a doorway that leads nowhere stays down: the room's wall piece closes that
// opening already, and the barrier would be drawn over it.
//
// In a room of the dungeon the flag is not enough. Every room's lock follows the one flag, and
// an enemy next door that saw the avatar through a doorway would shut the avatar in a room
// with nothing left to fight, or shut it between two rooms' barriers for good, the chaser held
// on the far side and never giving up. So with the avatar inside this room's barriers the lock
// closes only while a living enemy of the room is inside them too; with the avatar in one of
// its doorways it stays open; with the avatar elsewhere it follows the flag and keeps its
// enemies in.
#include <vector>

#include "platform/core/engine.hpp"

class player;

class EnemySpawnManager : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> walls;  // the barriers across the room's exits
  bool isOpen = false;                         // the barriers are switched off
  gc::Ref<player> p;                           // the avatar, found on start

  void on_start() override;
  void on_frame() override;

  void OpenDoors();
  void CloseDoors();

  static void reflect(gc::Fields<EnemySpawnManager>& f);

 private:
  void set_barriers(bool active);
  // Whether the flag may close this lock (see the class comment); always outside a dungeon room.
  bool fight_inside() const;
  // The barrier stands in a doorway of this lock's room that its wall piece still closes
  // (no room behind it).
  bool walled_up(const gc::GameObject& wall) const;
};
