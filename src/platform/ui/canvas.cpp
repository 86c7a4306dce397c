/*
 * Builds the flat list of visible widgets by sorting the outermost canvases and walking each tree
 * in turn, parents before children, so a later entry lies over an earlier one.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/widget.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Canvas, "Canvas");

void Canvas::reflect(Fields<Canvas>& f) { GC_FIELD(f, sort_order); }

namespace {

void walk(const GameObject& o, std::vector<Widget*>& out) {
  if (!o.active_self()) return;
  for (const auto& c : o.components()) {
    // This pass comes before the widgets are added because a widget may stand ahead of the canvas
    // among the object's components.
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !canvas->enabled()) return;
  }
  for (const auto& c : o.components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) out.push_back(w);
  for (const GameObject* child : o.children()) walk(*child, out);
}

}  // namespace

std::vector<Widget*> canvas_widgets(const World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.find_components<Canvas>()) {
    const GameObject* parent = c->game_object().parent();
    // A nested canvas is reached by the outer one's walk; as a root too it would list its widgets
    // twice.
    if (!parent || !parent->get_component_in_parent<Canvas>()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
  std::vector<Widget*> out;
  for (Canvas* c : roots) walk(c->game_object(), out);
  return out;
}

}  // namespace gc
