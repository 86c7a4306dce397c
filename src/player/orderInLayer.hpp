#pragma once
// Gives the renderer on its object a fixed sorting order when the scene starts: a world text
// or mesh that must sit above (or below) the sprites of its layer.
#include "platform/core/engine.hpp"

class orderInLayer : public gc::Component {
 public:
  int order = 0;

  void on_start() override;

  static void reflect(gc::Fields<orderInLayer>& f) { GC_FIELD(f, order); }
};
