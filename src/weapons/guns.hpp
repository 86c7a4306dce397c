#pragma once
// The weapon manager on the object tagged "gun_manager". For now it holds only what the
// avatar's death needs: dropping the held weapon and the shooting switch.
#include "platform/core/engine.hpp"

class guns : public gc::Component {
 public:
  int actual_gun = -1;  // catalogue index of the weapon in hand, -1 for bare hands
  bool canShoot = true;
  bool isPaused = false;

  // The held weapon falls to the floor; the hands are empty afterwards.
  void DropAGun();

  static void reflect(gc::Fields<guns>& f);
};
