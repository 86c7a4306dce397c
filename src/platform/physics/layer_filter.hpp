#pragma once
// Which layers meet: Box2D asks it for every new pair, the system for its own pairs.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>

#include "platform/physics/layer_mask.hpp"

namespace gc::physics_detail {

class LayerFilter : public b2ContactFilter {
 public:
  LayerFilter() { rows_.fill(0xFFFFFFFFu); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool meet(int layer_a, int layer_b) const;
  void set(int layer_a, int layer_b, bool collide);

 private:
  std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace gc::physics_detail
