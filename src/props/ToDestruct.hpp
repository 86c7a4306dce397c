#pragma once
// Marks the one preview object of a screen that shows a single preview at a time (the shop,
// the skill board, the gramophone's disc choice): before a new preview is shown, the object
// carrying this marker goes, and the new preview gets the marker.
#include "platform/core/engine.hpp"

class ToDestruct : public gc::Component {
 public:
  static void reflect(gc::Fields<ToDestruct>&) {}
};
