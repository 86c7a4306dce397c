#pragma once
// The colliders of static bodies in a tree of their own, for queries that only need walls.
//
// Box2D keeps every fixture in one tree, so a ray meant for walls also walks the proxies of
// enemies and projectiles. When no collider on a moving (dynamic or kinematic) body sits on a
// layer a query asks for, the query can walk this tree alone and find the same colliders.
// The tree is rebuilt when the static layout changed (pieces built, removed, moved, switched
// or turned into another body type); the moving layers are redone when a moving collider
// came or changed layer, and may be a superset in between (which only costs speed).
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/layer_mask.hpp"

namespace gc::physics_detail {

// How often the static pieces, and the layers of moving colliders, have changed.
struct QueryLayout {
  uint64_t statics = 0;
  uint64_t moving = 0;
};

class StaticTree {
 public:
  // Brings the tree and the moving layers up to date with the world.
  void update(b2World& world, QueryLayout layout);
  // Whether a query on these layers finds everything it can hit in this tree.
  bool covers(LayerMask mask) const { return (mask.bits & moving_layers_) == 0; }

  // As b2World::RayCast and QueryAABB, over the static fixtures only.
  void ray_cast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) const;
  void query_aabb(b2QueryCallback* callback, const b2AABB& box) const;

 private:
  void rebuild(b2World& world);
  void find_moving_layers(b2World& world);

  b2DynamicTree tree_;
  std::vector<int32> proxies_;
  uint32_t moving_layers_ = ~0u;
  QueryLayout seen_{~uint64_t{0}, ~uint64_t{0}};
};

}  // namespace gc::physics_detail
