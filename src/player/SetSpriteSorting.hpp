#pragma once
// Puts the renderer on its object into a sorting layer at an order when it is created, for
// renderers whose template does not say (or must not) where they are drawn.
#include <string>

#include "platform/core/engine.hpp"

class SetSpriteSorting : public gc::Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void on_create() override { Refresh(); }
  // Applies sortingLayerName and sortingOrder to the renderer of the own object.
  void Refresh();

  static void reflect(gc::Fields<SetSpriteSorting>& f) {
    GC_FIELD(f, sortingLayerName);
    GC_FIELD(f, sortingOrder);
    GC_METHOD(f, Refresh);
  }
};
