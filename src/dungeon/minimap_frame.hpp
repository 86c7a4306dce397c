#pragma once
// The minimap's window: icons that the slide carries outside the frame around the minimap's
// starting place are hidden, so far rooms do not spill over the rest of the screen.
#include "platform/core/engine.hpp"

class minimap_frame : public gc::Component {
 public:
  gc::Vec2 half_size{44, 26};  // canvas pixels either side of the frame's centre

  void on_after_frame() override;
  static void reflect(gc::Fields<minimap_frame>& f) { GC_FIELD(f, half_size); }
};
