#pragma once
// A room's combat lock: raises the room's barriers while an enemy chases the player and
// drops them when the fight ends. It follows the player's in-combat flag once per frame, so
// the barriers lag the flag by at most one frame; an enemy's death opens them at once through
// OpenDoors(), and a chaser that is still about sets the flag again and closes them next frame.
// A barrier over a doorway that leads nowhere stays down: the room's wall piece closes that
// opening already, and the barrier would be drawn over it.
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
  // The barrier stands in a doorway of this lock's room that its wall piece still closes
  // (no room behind it).
  bool walled_up(const gc::GameObject& wall) const;
};
