#pragma once
// A queued room request: the room kind (one of room_kinds, common/scenes.hpp) and its grid
// cell.
#include <string>

#include "platform/core/engine.hpp"

struct RoomInfo {
  std::string name;
  int X = 0;
  int Y = 0;

  static void reflect(gc::Fields<RoomInfo>& f) {
    GC_FIELD(f, name);
    GC_FIELD(f, X);
    GC_FIELD(f, Y);
  }
};
