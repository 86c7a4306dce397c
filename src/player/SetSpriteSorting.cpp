/*
 * Copies the component's layer and order to its object's renderer, and does nothing when there is
 * none.
 */
#include "player/SetSpriteSorting.hpp"

#include "platform/render/renderer.hpp"

GC_REGISTER_COMPONENT(SetSpriteSorting);

void SetSpriteSorting::Refresh() {
  auto* r = get_component<gc::Renderer>();
  if (!r) return;
  r->sorting_layer = sortingLayerName;
  r->sorting_order = sortingOrder;
}
