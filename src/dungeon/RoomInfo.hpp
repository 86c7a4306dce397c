#pragma once
// A queued room request: the room kind ("Start", "Empty" or "End") and its grid cell.
#include <string>

#include "platform/core/engine.hpp"

// The room kinds; a world's room scenes are named WORLD + kind ("roomStart").
inline constexpr const char* kRoomKinds[] = {"Start", "Empty", "End"};

struct RoomInfo {
  std::string name;
  int X = 0;
  int Y = 0;

  static void reflect(gc::Fields<RoomInfo>& f) {
    f.field("name", &RoomInfo::name);
    f.field("X", &RoomInfo::X);
    f.field("Y", &RoomInfo::Y);
  }
};
