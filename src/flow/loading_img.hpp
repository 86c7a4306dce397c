#pragma once
// Keeps its object across scene changes, for a picture that the curtain shows on its way.
#include "platform/core/engine.hpp"

class loading_img : public gc::Component {
 public:
  void on_start() override;

  static void reflect(gc::Fields<loading_img>&) {}
};
