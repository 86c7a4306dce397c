#pragma once
// The weapon manager on the object tagged "gun_manager". A stub until the weapons are built:
// it holds only the state the avatar's death sets, and nothing reads that state yet (there
// are no weapon objects, no shooting and no pause). The level switches it off while loading.
#include "platform/core/engine.hpp"

class guns : public gc::Component {
 public:
  int actual_gun = -1;    // catalogue index of the weapon in hand, -1 for bare hands
  bool canShoot = true;   // cleared on death; stub: nothing shoots yet
  bool isPaused = false;  // stub: nothing sets or reads it yet

  // Stub: forgets the held weapon (actual_gun becomes -1). Nothing falls to the floor: there
  // is no weapon object to drop yet.
  void DropAGun();

  static void reflect(gc::Fields<guns>& f);
};
