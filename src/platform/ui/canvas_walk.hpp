#pragma once
// The widgets of every enabled canvas in drawing order: canvases by ascending sort order
// (then creation order), inside a canvas depth first in hierarchy order. Inactive objects,
// disabled widgets and the subtrees of disabled canvases are left out.
#include <vector>

namespace gc {

class World;
class Widget;

std::vector<Widget*> canvas_widgets(const World& world);

}  // namespace gc
