#pragma once
// A story room's character spot: switched off in the room scene until the room controller
// picks the room for the chapter's story; then, on start, it places the next character at
// one of its spawn points and removes the points.
#include <vector>

#include "platform/core/engine.hpp"

class RoomController;

class SpawnNPC : public gc::Component {
 public:
  std::vector<gc::Ref<gc::GameObject>> spawnPoints;
  gc::Ref<gc::GameObject> spawnPointsHolder;
  int whichStory = 0;
  gc::Ref<RoomController> roomController;

  void on_start() override { spawnNPC(); }
  void spawnNPC();

  static void reflect(gc::Fields<SpawnNPC>& f);
};
