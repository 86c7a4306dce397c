#pragma once
// Shows one of several sprites, drawn when the object starts, so copies of one template
// (splats, scorch marks) do not all look alike.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

class RandomSprite : public gc::Component {
 public:
  std::vector<gc::SpriteRef> sprite;  // the choices, set in the template

  void on_start() override;

  static void reflect(gc::Fields<RandomSprite>& f) { GC_FIELD(f, sprite); }
};
