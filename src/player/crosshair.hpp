#pragma once
// The crosshair sprite: follows the mouse pointer in the physics step on the desktop; the
// system cursor is hidden while it is there.
#include "platform/core/engine.hpp"

class crosshair : public gc::Component {
 public:
  gc::Vec2 pos{};
  bool PC = true;

  void on_create() override;
  void on_start() override;
  void on_physics_step() override;
  void crosshairHolder();

  static void reflect(gc::Fields<crosshair>& f) {
    f.field("pos", &crosshair::pos);
    f.field("PC", &crosshair::PC);
  }
};
