#pragma once
// The boss's walk: a loop of waypoints visited in order, forever. On reaching one (within
// kReached) it stands for that frame and picks the next; its facing is chosen on arrival,
// from the side it came from. The boss sprites face left; a boss that arrived walking right
// is mirrored. Enabled, with the boss's gun and health, when the boss character's last
// words are said.
#include <vector>

#include "platform/core/engine.hpp"

class BossMovement : public gc::Component {
 public:
  static constexpr float kReached = 0.3f;

  std::vector<gc::Ref<gc::GameObject>> movePoints;  // the waypoint loop (not under the boss)
  gc::Vec2 target;                                  // the current destination
  float speed = 4;                                  // world units per second
  int whichTarget = 0;                              // the waypoint walked to

  void on_start() override;
  void on_frame() override;

  // One frame of the walk.
  void checkPos();
  // The facing on arrival, then the next waypoint once the current one has been reached.
  void getNewTarget();

  static void reflect(gc::Fields<BossMovement>& f);
};
