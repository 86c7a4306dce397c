/*
 * Keeps static fixtures in a separate tree and notes which layers moving fixtures use. update
 * compares change counts with those last seen and redoes only what they call for; ray_cast and
 * query_aabb then walk the tree through small adapters. The tree holds raw fixture pointers, so
 * update must run after static fixtures change and before the next query.
 */
#include "platform/physics/static_tree.hpp"

#include "platform/physics/physics_records.hpp"

namespace gc::physics_detail {

namespace {

// Both walks hand each fixture to the caller's callback as b2World's own walks do, so a
// query gives the same answers from either tree.
struct RayWalk {
  const b2DynamicTree& tree;
  b2RayCastCallback* callback;
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    auto* fixture = static_cast<b2Fixture*>(tree.GetUserData(proxy));
    b2RayCastOutput output;
    // Returning the current maximum leaves the ray at its length, so a miss does not hide fixtures
    // further on.
    if (!fixture->RayCast(&output, input, 0)) return input.maxFraction;
    float fraction = output.fraction;
    b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    // The callback's answer steers the walk as in b2World: 0 ends it, and a positive fraction
    // shortens the ray.
    return callback->ReportFixture(fixture, point, output.normal, fraction);
  }
};

struct BoxWalk {
  const b2DynamicTree& tree;
  b2QueryCallback* callback;
  bool QueryCallback(int32 proxy) { return callback->ReportFixture(static_cast<b2Fixture*>(tree.GetUserData(proxy))); }
};

int layer_of(b2Fixture* f) {
  auto* rec = reinterpret_cast<const ColliderRec*>(f->GetUserData().pointer);
  // A fixture without a record gets -1, which bits_of turns into every layer, so covers refuses
  // any non-empty mask.
  return rec ? rec->layer : -1;
}

// Layers out of range (a mistake in a scene) are matched by every mask: nothing to skip.
uint32_t bits_of(int layer) { return (layer >= 0 && layer < kLayerCount) ? 1u << layer : ~0u; }

}  // namespace

void StaticTree::update(b2World& world, QueryLayout layout) {
  if (layout.statics != seen_.statics) rebuild(world);
  // Either count triggers this, since a body changing between static and moving shifts its
  // fixtures from one group to the other. It must run before seen_ is overwritten.
  if (layout.statics != seen_.statics || layout.moving != seen_.moving) find_moving_layers(world);
  seen_ = layout;
}

void StaticTree::rebuild(b2World& world) {
  for (int32 proxy : proxies_) tree_.DestroyProxy(proxy);
  proxies_.clear();
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_staticBody || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      // Child index 0 is enough because circles and polygons have a single child.
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      proxies_.push_back(tree_.CreateProxy(box, f));
    }
  }
}

void StaticTree::find_moving_layers(b2World& world) {
  moving_layers_ = 0;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) continue;
    // Disabled bodies are not skipped; an extra layer bit can only make covers say no more often.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) moving_layers_ |= bits_of(layer_of(f));
  }
}

void StaticTree::ray_cast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) const {
  RayWalk walk{tree_, callback};
  b2RayCastInput input;
  input.maxFraction = 1.0f;
  input.p1 = p1;
  input.p2 = p2;
  tree_.RayCast(&walk, input);
}

void StaticTree::query_aabb(b2QueryCallback* callback, const b2AABB& box) const {
  BoxWalk walk{tree_, callback};
  tree_.Query(&walk, box);
}

}  // namespace gc::physics_detail
