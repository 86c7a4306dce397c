/*
 * Keeps one 32-bit row per layer, where bit n says whether it meets layer n. ShouldCollide() and
 * the partner search for non-dynamic bodies both decide through meet(), so they follow the same
 * table.
 */
#include "platform/physics/layer_filter.hpp"

#include "platform/physics/physics_records.hpp"

namespace gc::physics_detail {

namespace {
bool in_range(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

bool LayerFilter::meet(int layer_a, int layer_b) const {
  // Out-of-range layers (a mistake in a scene) meet everything rather than vanish.
  if (!in_range(layer_a) || !in_range(layer_b)) return true;
  return (rows_[layer_a] >> layer_b) & 1u;
}

void LayerFilter::set(int layer_a, int layer_b, bool collide) {
  if (!in_range(layer_a) || !in_range(layer_b)) return;
  // Both rows change together so that the order of the layers does not matter: parting 1 and 4
  // clears bit 4 of row 1 and bit 1 of row 4.
  if (collide) {
    rows_[layer_a] |= 1u << layer_b;
    rows_[layer_b] |= 1u << layer_a;
  } else {
    rows_[layer_a] &= ~(1u << layer_b);
    rows_[layer_b] &= ~(1u << layer_a);
  }
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto* ra = reinterpret_cast<ColliderRec*>(a->GetUserData().pointer);
  auto* rb = reinterpret_cast<ColliderRec*>(b->GetUserData().pointer);
  if (!ra || !rb) return true;
  return meet(ra->layer, rb->layer);
}

}  // namespace gc::physics_detail
