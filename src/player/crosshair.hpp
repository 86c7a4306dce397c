#pragma once
// The crosshair sprite: placed on the mouse pointer's world point at the end of every frame
// on the desktop; the system cursor is hidden while it is there.
#include "platform/core/engine.hpp"

class crosshair : public gc::Component {
 public:
  gc::Vec2 pos{};
  bool PC = true;

  void on_create() override;
  void on_start() override;
  void on_after_frame() override;
  void crosshairHolder();

  static void reflect(gc::Fields<crosshair>& f) {
    GC_FIELD(f, pos);
    GC_FIELD(f, PC);
  }
};
