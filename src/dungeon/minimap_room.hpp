#pragma once
// One minimap icon: the cell of the room it stands for.
#include "platform/core/engine.hpp"

class minimap_room : public gc::Component {
 public:
  float X = 0;
  float Y = 0;
  static void reflect(gc::Fields<minimap_room>& f) {
    f.field("X", &minimap_room::X);
    f.field("Y", &minimap_room::Y);
  }
};
