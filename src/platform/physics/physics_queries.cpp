/*
 * Answers ray casts and overlap tests by walking Box2D fixtures and turning the accepted ones into
 * hits or Collider pointers. A query first has the system build newly tracked components, then
 * chooses between the static tree and the whole Box2D world. The chosen one reports fixtures to a
 * collector, whose Filter drops unwanted layers and triggers. Ray casts then add the colliders
 * around the origin, which Box2D's own ray test passes over. Ties and overlap results are put in a
 * fixed order, so the order of the tree does not show.
 */
#include "platform/physics/physics_queries.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/static_tree.hpp"

namespace gc {

using physics_detail::ColliderRec;
using physics_detail::StaticTree;

namespace {

// Rays longer than this are cut (an "endless" ray is written as a huge distance).
constexpr float kMaxRayLength = 1e6f;

// The fixture's user data holds the address of its ColliderRec; a zero there comes back as null,
// which accept() turns away.
ColliderRec* rec_of(const b2Fixture* f) {
  return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct Filter {
  LayerMask mask;
  bool hit_triggers;
  bool start_inside;
  ColliderRec* accept(const b2Fixture* f) const {
    ColliderRec* rec = rec_of(f);
    if (!rec || !mask.contains(rec->layer) || (!hit_triggers && f->IsSensor())) return nullptr;
    return rec;
  }
};

// fraction is a share of length: with length 5, a fraction of 0.4 gives distance 2. A collider on
// an implicit static body has an empty rigidbody handle, so hit.rigidbody is null.
RaycastHit make_hit(ColliderRec& rec, b2Vec2 point, b2Vec2 normal, float fraction, float length) {
  RaycastHit hit;
  hit.collider = rec.collider;
  hit.object = &rec.collider->game_object();
  hit.rigidbody = rec.body ? rec.body->rigidbody.get() : nullptr;
  hit.point = {point.x, point.y};
  hit.normal = {normal.x, normal.y};
  hit.fraction = fraction;
  hit.distance = fraction * length;
  return hit;
}

// Serves both for keeping the best hit and for sorting. Colliders hit at the same fraction, such
// as several around the origin at fraction 0, are settled by physics_order().
bool nearer(const RaycastHit& a, const RaycastHit& b) {
  if (a.fraction != b.fraction) return a.fraction < b.fraction;
  return a.collider->physics_order() < b.collider->physics_order();
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(Filter filter, bool first_only, std::vector<RaycastHit>& hits, float length)
      : filter_(filter), first_only_(first_only), hits_(hits), length_(length) {}
  // Fixtures arrive in tree order, not by distance, and the return value steers the rest of the
  // cast: -1 ignores this fixture, 1 leaves the ray as long as it was, and a fraction cuts it at
  // that point.
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    ColliderRec* rec = filter_.accept(f);
    if (!rec) return -1;  // look through it
    RaycastHit hit = make_hit(*rec, point, normal, fraction, length_);
    if (!first_only_) {
      hits_.push_back(hit);
      return 1;
    }
    // Cutting the ray still lets through a fixture at exactly the current fraction, so nearer()
    // has to choose between the two. hits_ holds at most one entry in this mode.
    if (hits_.empty())
      hits_.push_back(hit);
    else if (nearer(hit, hits_[0]))
      hits_[0] = hit;
    return fraction;  // only nearer hits from now on
  }

 private:
  Filter filter_;
  bool first_only_;
  std::vector<RaycastHit>& hits_;
  float length_;
};

// What a query walks: the static tree when it holds everything the query can hit, else every
// fixture of the Box2D world. Both report the same fixtures with the same numbers.
struct Searched {
  b2World& world;
  const StaticTree* statics;
  void ray_cast(b2RayCastCallback* callback, b2Vec2 p1, b2Vec2 p2) const {
    if (statics)
      statics->ray_cast(callback, p1, p2);
    else
      world.RayCast(callback, p1, p2);
  }
  void query_aabb(b2QueryCallback* callback, const b2AABB& box) const {
    if (statics)
      statics->query_aabb(callback, box);
    else
      world.QueryAABB(callback, box);
  }
};

// Colliders that contain a point (a ray starting inside a shape hits it at distance 0).
class PointCollector : public b2QueryCallback {
 public:
  PointCollector(Filter filter, b2Vec2 point) : filter_(filter), point_(point) {}
  bool ReportFixture(b2Fixture* f) override {
    ColliderRec* rec = filter_.accept(f);
    // The tree query matches bounding boxes, so the real shape is tested here.
    if (rec && f->TestPoint(point_)) found.push_back(rec);
    return true;
  }
  std::vector<ColliderRec*> found;

 private:
  Filter filter_;
  b2Vec2 point_;
};

class OverlapCollector : public b2QueryCallback {
 public:
  OverlapCollector(Filter filter, const b2Shape& shape) : filter_(filter), shape_(shape) {}
  bool ReportFixture(b2Fixture* f) override {
    ColliderRec* rec = filter_.accept(f);
    // shape_ is already in world coordinates, hence the identity transform, while the fixture's
    // shape needs its body's. Circles and polygons have a single child, index 0.
    if (rec && b2TestOverlap(&shape_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform()))
      found.push_back(rec);
    return true;
  }
  std::vector<Collider*> sorted() {
    // Ids count up as flush_new() makes the records, so this gives creation order.
    std::sort(found.begin(), found.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderRec* rec : found) out.push_back(rec->collider);
    return out;
  }
  std::vector<ColliderRec*> found;

 private:
  Filter filter_;
  const b2Shape& shape_;
  b2Transform identity_{b2Vec2(0, 0), b2Rot(0)};
};

// The colliders that contain a ray's origin (a ray starting inside a shape hits it at distance 0).
std::vector<ColliderRec*> colliders_at(const Searched& world, Filter filter, b2Vec2 origin) {
  PointCollector inside(filter, origin);
  b2AABB box;
  box.lowerBound = origin - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = origin + b2Vec2(b2_linearSlop, b2_linearSlop);
  world.query_aabb(&inside, box);
  return std::move(inside.found);
}

void add_start_hits(const std::vector<ColliderRec*>& inside, b2Vec2 origin, b2Vec2 dir, float length,
                    std::vector<RaycastHit>& out, bool first_only) {
  for (ColliderRec* rec : inside) {
    // A ray starting right on an edge may already have been reported by the cast, and a collider
    // must not be listed twice.
    bool listed = std::any_of(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == rec->collider; });
    if (listed) continue;
    RaycastHit hit = make_hit(*rec, origin, -dir, 0, length);
    // out holds at most one hit in this mode. A start hit, at fraction 0, replaces one further
    // along, and among several start hits the first by physics_order() stays.
    if (first_only && !out.empty()) {
      if (nearer(hit, out[0])) out[0] = hit;
    } else {
      out.push_back(hit);
    }
  }
}

// A ray's start point, unit direction and length, or nothing for a ray that cannot hit.
struct Ray {
  b2Vec2 origin;
  b2Vec2 dir;
  float length;
};

std::optional<Ray> ray_of(Vec2 origin, Vec2 direction, float distance) {
  Vec2 dir = direction.normalized();
  // Written as a negation so that a NaN distance is turned away too.
  if (!(distance > 0) || (dir.x == 0 && dir.y == 0)) return std::nullopt;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(dir.x) || !std::isfinite(dir.y))
    return std::nullopt;
  // An infinite distance becomes kMaxRayLength, and hit fractions are then shares of that cut
  // length.
  return Ray{b2Vec2(origin.x, origin.y), b2Vec2(dir.x, dir.y), std::min(distance, kMaxRayLength)};
}

// Casts one ray; `inside` holds the colliders containing the origin when the caller has
// already looked them up (rays sharing an origin share that lookup).
void cast(const Searched& world, const Ray& ray, Filter filter, bool first_only, std::vector<RaycastHit>& out,
          const std::vector<ColliderRec*>* inside = nullptr) {
  out.clear();
  RayCollector collector(filter, first_only, out, ray.length);
  world.ray_cast(&collector, ray.origin, ray.origin + ray.length * ray.dir);
  // Box2D's shape ray tests report nothing for a ray that begins inside the shape, so these hits
  // need a point lookup of their own.
  if (filter.start_inside) {
    if (inside)
      add_start_hits(*inside, ray.origin, ray.dir, ray.length, out, first_only);
    else
      add_start_hits(colliders_at(world, filter, ray.origin), ray.origin, ray.dir, ray.length, out, first_only);
  }
  // Sorting waits until the start hits are in, which puts them at the front.
  if (!first_only) std::sort(out.begin(), out.end(), nearer);
}

void cast(const Searched& world, Vec2 origin, Vec2 direction, float distance, Filter filter, bool first_only,
          std::vector<RaycastHit>& out) {
  // Cleared here as well: a ray turned away by ray_of() does not reach the other cast(), and old
  // hits would stay in the caller's vector.
  out.clear();
  if (std::optional<Ray> ray = ray_of(origin, direction, distance)) cast(world, *ray, filter, first_only, out);
}

}  // namespace

Physics::Physics(PhysicsSystem& system) : system_(system), statics_(std::make_unique<StaticTree>()) {}
Physics::~Physics() = default;

// Brings the tree up to date using the system's two version counters, then offers it if it covers
// the mask. Null sends the query to the full Box2D world.
const StaticTree* Physics::statics_for(LayerMask mask) {
  statics_->update(system_.box2d(), {system_.static_layout_version(), system_.moving_layers_version()});
  return statics_->covers(mask) ? statics_.get() : nullptr;
}

b2World& Physics::prepared_world() {
  system_.flush_new();
  return system_.box2d();
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hit_triggers) {
  static thread_local std::vector<RaycastHit> hits;
  // Braces evaluate left to right, so flush_new() has run before statics_for() reads the layout
  // versions. The other way round, the tree could miss fixtures that were just built.
  cast(Searched{prepared_world(), statics_for(mask)}, origin, direction, distance,
       Filter{mask, hit_triggers, system_.queries_start_in_colliders()}, true, hits);
  return hits.empty() ? RaycastHit{} : hits[0];
}

std::vector<RaycastHit> Physics::raycast_all(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                             bool hit_triggers) {
  std::vector<RaycastHit> hits;
  raycast_all(origin, direction, distance, hits, mask, hit_triggers);
  return hits;
}

void Physics::raycast_all(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit>& out, LayerMask mask,
                          bool hit_triggers) {
  cast(Searched{prepared_world(), statics_for(mask)}, origin, direction, distance,
       Filter{mask, hit_triggers, system_.queries_start_in_colliders()}, false, out);
}

void Physics::raycast_fan(Vec2 origin, std::span<const Vec2> directions, float distance, std::vector<RaycastHit>& out,
                          LayerMask mask, bool hit_triggers) {
  Searched world{prepared_world(), statics_for(mask)};
  Filter filter{mask, hit_triggers, system_.queries_start_in_colliders()};
  // Rays that ray_of() turns away or that hit nothing keep this empty hit, so out[i] still matches
  // directions[i].
  out.assign(directions.size(), RaycastHit{});
  std::optional<std::vector<ColliderRec*>> inside;  // looked up with the first ray that can hit
  std::vector<RaycastHit>& hits = fan_scratch_;
  for (size_t i = 0; i < directions.size(); ++i) {
    std::optional<Ray> ray = ray_of(origin, directions[i], distance);
    if (!ray) continue;
    // The lookup depends on origin and filter, not on direction, so one serves the whole fan.
    // Waiting for a valid ray also keeps a non-finite origin away from Box2D.
    if (filter.start_inside && !inside) inside = colliders_at(world, filter, ray->origin);
    cast(world, *ray, filter, true, hits, inside ? &*inside : nullptr);
    if (!hits.empty()) out[i] = hits[0];
  }
}

std::vector<Collider*> Physics::overlap_circle(Vec2 center, float radius, LayerMask mask, bool hit_triggers) {
  Searched world{prepared_world(), statics_for(mask)};
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_p = b2Vec2(center.x, center.y);
  // A negative radius counts as 0, a single point.
  circle.m_radius = std::max(radius, 0.0f);
  OverlapCollector collector(Filter{mask, hit_triggers, false}, circle);
  b2AABB box;
  circle.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  world.query_aabb(&collector, box);
  return collector.sorted();
}

std::vector<Collider*> Physics::overlap_box(Vec2 center, Vec2 size, float angle_degrees, LayerMask mask,
                                            bool hit_triggers) {
  Searched world{prepared_world(), statics_for(mask)};
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angle_degrees))
    return {};
  b2PolygonShape box_shape;
  // Signs are dropped and half sizes kept at b2_linearSlop or more: a size of (2, -4) gives half
  // extents 1 and 2, and a size of 0 still makes a box with some area.
  float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
  float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
  box_shape.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle_degrees * kDegToRad);
  OverlapCollector collector(Filter{mask, hit_triggers, false}, box_shape);
  b2AABB box;
  box_shape.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  world.query_aabb(&collector, box);
  return collector.sorted();
}

}  // namespace gc
