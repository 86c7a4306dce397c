#pragma once
// The on-screen controls (movement and aiming joysticks, dash button): shown only when the
// game runs with touch controls (--touch); on keyboard and mouse the object is switched off.
#include "platform/core/engine.hpp"

class touch_controls : public gc::Component {
 public:
  void on_create() override;
};
