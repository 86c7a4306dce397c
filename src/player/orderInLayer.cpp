/*
 * Copies order to the renderer once, on start, if there is one.
 */
#include "player/orderInLayer.hpp"

#include "platform/render/renderer.hpp"

GC_REGISTER_COMPONENT(orderInLayer);

void orderInLayer::on_start() {
  if (auto* r = get_component<gc::Renderer>()) r->sorting_order = order;
}
