#pragma once
// An impact effect: plays its own particle emitter once and removes itself when it is done.
#include "platform/core/engine.hpp"

class shot_explode : public gc::Component {
 public:
  void on_start() override;
  void on_frame() override;

  static void reflect(gc::Fields<shot_explode>&) {}
};
