#pragma once
// Canvas: the root of a screen interface. Its descendants with widgets (Text, Image, Button,
// Joystick) are drawn over the world in canvas pixels, the canvas covering the whole logical
// screen. Canvases draw in ascending sort_order; switching the component off hides the
// canvas and everything under it and stops its buttons.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class Canvas : public Component {
 public:
  int sort_order = 0;
  static void reflect(Fields<Canvas>& f);
};

class World;
class Widget;

// The widgets of every enabled canvas in drawing order: canvases by ascending sort order
// (then creation order), inside a canvas depth first in hierarchy order. Inactive objects,
// disabled widgets and the subtrees of disabled canvases are left out.
std::vector<Widget*> canvas_widgets(const World& world);

}  // namespace gc
