/*
 * Lists the touching pairs after a physics step and merges them with the last step's list to call
 * begin, persist and end hooks. Pairs come from Box2D's contact list and from a separate search
 * among static and kinematic bodies. Both lists are sorted by collider ids, which lets one pass
 * tell new, lasting and ended pairs apart. Pairs hold raw ColliderRec pointers, so forget() has to
 * drop a record before it is freed; the trigger ends it queues go out at the next update.
 */
#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"

namespace gc::physics_detail {

namespace {

// Null for a fixture that carries no record as user data; callers check for that.
ColliderRec* rec_of(const b2Fixture* f) {
  return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A record without a body counts as neither dynamic nor kinematic.
bool is_dynamic(const ColliderRec& r) { return r.body && r.body->body->GetType() == b2_dynamicBody; }
bool is_kinematic(const ColliderRec& r) { return r.body && r.body->body->GetType() == b2_kinematicBody; }
bool is_sensor(const ColliderRec& r) { return r.fixture->IsSensor(); }
// Fixtures that look for their own partners among non-dynamic bodies.
bool seeks_partners(const ColliderRec& r) { return is_sensor(r) || is_kinematic(r); }

// Orders pairs by first id, then second: (2, 9) comes before (3, 4). The sort and the merge must
// share this order.
bool key_less(const ColliderRec* a1, const ColliderRec* b1, const ColliderRec* a2, const ColliderRec* b2) {
  return a1->id != a2->id ? a1->id < a2->id : b1->id < b2->id;
}

// The touching test Box2D itself uses: plain overlap for sensors, a manifold for solids.
bool touching(const ColliderRec& a, const ColliderRec& b, bool trigger, Vec2& point, Vec2& normal) {
  // Both records need a fixture and a body here. Point and normal are written only when a solid
  // pair touches; for triggers they keep the caller's values.
  const b2Shape* sa = a.fixture->GetShape();
  const b2Shape* sb = b.fixture->GetShape();
  const b2Transform& xa = a.body->body->GetTransform();
  const b2Transform& xb = b.body->body->GetTransform();
  if (trigger) return b2TestOverlap(sa, 0, sb, 0, xa, xb);
  b2Manifold m;
  m.pointCount = 0;
  bool swapped = false;
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  bool ca = sa->GetType() == b2Shape::e_circle, cb = sb->GetType() == b2Shape::e_circle;
  if (ca && cb) {
    b2CollideCircles(&m, circle(sa), xa, circle(sb), xb);
  } else if (!ca && cb) {
    b2CollidePolygonAndCircle(&m, polygon(sa), xa, circle(sb), xb);
  } else if (ca && !cb) {
    // Box2D's routine takes the polygon first, so the shapes trade places. The normal then points
    // from b toward a and is turned round before returning.
    b2CollidePolygonAndCircle(&m, polygon(sb), xb, circle(sa), xa);
    swapped = true;
  } else {
    b2CollidePolygons(&m, polygon(sa), xa, polygon(sb), xb);
  }
  if (m.pointCount == 0) return false;
  b2WorldManifold wm;
  if (swapped)
    wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
  else
    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
  // A manifold may hold two points; the hooks get the first one.
  point = {wm.points[0].x, wm.points[0].y};
  normal = swapped ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
  return true;
}

// Collects the partners of one seeking fixture among non-dynamic bodies.
class PartnerQuery : public b2QueryCallback {
 public:
  PartnerQuery(ColliderRec& self, const LayerFilter& filter, std::vector<ColliderRec*>& found)
      : found(found), self_(self), filter_(filter) {
    found.clear();
  }
  // Returning true means "go on searching"; false would end Box2D's query at this fixture, so
  // rejected partners return true as well.
  bool ReportFixture(b2Fixture* f) override {
    ColliderRec* other = rec_of(f);
    // Shapes of one body do not meet each other, and pairs with a dynamic body already come from
    // Box2D's contact list.
    if (!other || other->body == self_.body || is_dynamic(*other)) return true;
    // Two seekers find each other twice: keep the pair from the lower id's side.
    if (seeks_partners(*other) && other->id < self_.id) return true;
    if (!filter_.meet(self_.layer, other->layer)) return true;
    found.push_back(other);
    return true;
  }
  std::vector<ColliderRec*>& found;

 private:
  ColliderRec& self_;
  const LayerFilter& filter_;
};

// Exact comparison on purpose: the smallest move or turn must cause a new touching test.
bool same_frame(const b2Transform& x, const b2Transform& y) {
  return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}

// The remembered test of self against other, if neither has changed shape or pose since.
const PartnerMemo* still_valid_memo(const ColliderRec& self, bool self_still, const ColliderRec& other, bool trigger) {
  if (!self_still) return nullptr;
  const auto& memos = self.partner_memos;
  // The binary search relies on partner_memos being sorted by other_id, which the partner search
  // does before storing them.
  auto it = std::lower_bound(memos.begin(), memos.end(), other.id,
                             [](const PartnerMemo& m, uint64_t id) { return m.other_id < id; });
  if (it == memos.end() || it->other_id != other.id) return nullptr;
  bool still = it->other_shape_version == other.shape_version && it->trigger == trigger &&
               same_frame(it->other_frame, other.body->body->GetTransform());
  return still ? &*it : nullptr;
}

}  // namespace

// Collecting comes first so that the pairs show the step's outcome before any hook can change the
// scene. Ends left by forgotten colliders then go out ahead of this step's begins.
void ContactTracker::update() {
  collect();
  deliver_pending_ends();
  deliver_changes();
}

void ContactTracker::add_pair(ColliderRec* a, ColliderRec* b, bool trigger, Vec2 point, Vec2 normal) {
  // Puts the lower id first so a pair has the same key in every step, whichever side reported it.
  // Ids (7, 3) with normal (1, 0) become (3, 7) with (-1, 0), still pointing from a toward b.
  if (b->id < a->id) {
    std::swap(a, b);
    normal = -normal;
  }
  current_.push_back(Pair{a, b, trigger, point, normal});
}

void ContactTracker::collect() {
  current_.clear();
  collect_box2d();
  collect_between_static_and_kinematic();
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return key_less(x.a, x.b, y.a, y.b); });
}

void ContactTracker::collect_box2d() {
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    // Box2D also lists contacts whose bounding boxes overlap while the shapes are still apart.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderRec* a = rec_of(c->GetFixtureA());
    ColliderRec* b = rec_of(c->GetFixtureB());
    if (!a || !b) continue;
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    Vec2 point{}, normal{};
    // Sensor contacts have no manifold, so their point and normal stay zero.
    if (!trigger) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      point = {wm.points[0].x, wm.points[0].y};
      normal = {wm.normal.x, wm.normal.y};
    }
    add_pair(a, b, trigger, point, normal);
  }
}

// Box2D leaves out every pair of two non-dynamic bodies; a kinematic or transform-moved
// collider must still meet static walls and triggers.
void ContactTracker::collect_between_static_and_kinematic() {
  for (const auto& owned : colliders_) {
    ColliderRec& self = *owned;
    if (!self.fixture || !self.body || !self.body->enabled || is_dynamic(self) || !seeks_partners(self)) continue;
    PartnerQuery query(self, filter_, found_);
    // The query compares bounding boxes only, so what it finds are candidates that touching()
    // still has to confirm.
    world_.QueryAABB(&query, self.fixture->GetAABB(0));
    const b2Transform& frame = self.body->body->GetTransform();
    // Old memos count only if this collider has kept both its shape and its pose since its last
    // search; the partner's side is checked memo by memo.
    bool self_still = self.memo_shape_version == self.shape_version && same_frame(self.memo_frame, frame);
    memo_scratch_.clear();
    for (ColliderRec* other : found_) {
      bool trigger = is_sensor(self) || is_sensor(*other);
      PartnerMemo memo;
      if (const PartnerMemo* kept = still_valid_memo(self, self_still, *other, trigger)) {
        memo = *kept;
      } else {
        memo = PartnerMemo{other->id, other->shape_version, other->body->body->GetTransform(), trigger};
        memo.touching = touching(self, *other, trigger, memo.point, memo.normal);
      }
      if (memo.touching) add_pair(&self, other, trigger, memo.point, memo.normal);
      // Misses are stored too, so two resting shapes that do not touch are not tested again each
      // step.
      memo_scratch_.push_back(memo);
    }
    std::sort(memo_scratch_.begin(), memo_scratch_.end(),
              [](const PartnerMemo& x, const PartnerMemo& y) { return x.other_id < y.other_id; });
    // Partners not found this time lose their memo here. The swap also hands the old buffer back
    // for reuse.
    self.partner_memos.swap(memo_scratch_);
    self.memo_shape_version = self.shape_version;
    self.memo_frame = frame;
  }
}

void ContactTracker::forget(const ColliderRec& rec) {
  auto leaving = [&](const Pair& p) { return p.a == &rec || p.b == &rec; };
  GameObject* gone_object = rec.object.get();
  // Only the collider goes (its object stays): that object hears of the end too.
  bool object_stays = gone_object && !gone_object->destroy_pending();
  // Only trigger pairs queue an end, since there is no hook for the end of a solid contact. The
  // contact is filled in now, while the leaving object's tag can still be read.
  for (const Pair& p : previous_) {
    if (!leaving(p) || !p.trigger) continue;
    const ColliderRec& stays = p.a == &rec ? *p.b : *p.a;
    pending_ends_.push_back(PendingEnd{
        stays.object, stays.body ? stays.body->owner : Ref<GameObject>{},
        Contact{Ref<Component>(rec.component), rec.object, gone_object ? gone_object->tag() : std::string{}, {}, {}}});
    if (object_stays) {
      GameObject* other = stays.object.get();
      pending_ends_.push_back(PendingEnd{
          rec.object, rec.body ? rec.body->owner : Ref<GameObject>{},
          Contact{Ref<Component>(stays.component), stays.object, other ? other->tag() : std::string{}, {}, {}}});
    }
  }
  // Solid pairs go as well: a pair left here would point to a record that may be freed.
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), leaving), previous_.end());
}

void ContactTracker::deliver_pending_ends() {
  if (pending_ends_.empty()) return;
  std::vector<PendingEnd> ends;
  // Taking the list over first keeps the loop valid if a hook causes new ends; those wait for the
  // next update.
  ends.swap(pending_ends_);
  for (PendingEnd& end : ends) {
    // By now a destroyed collider's handle reads empty, and so does its object's if that went
    // too; the tag stays as it was.
    if (GameObject* o = end.self_object.get()) dispatch_hook(*o, HookKind::trigger_end, end.contact);
    GameObject* owner = end.body_owner.get();
    // When the collider sits on the body's own object, that object has just been told and must not
    // hear twice.
    if (owner && owner != end.self_object.get()) dispatch_hook(*owner, HookKind::trigger_end, end.contact);
  }
}

bool ContactTracker::live(const ColliderRec& rec) const {
  Collider* c = rec.component.get();
  return c && c->enabled() && c->game_object().active_in_hierarchy();
}

void ContactTracker::deliver_changes() {
  // previous_ may be edited by forget() while hooks run; work on a snapshot.
  std::vector<Pair> before;
  before.swap(previous_);
  kept_.clear();
  size_t i = 0, j = 0;
  // Walks both sorted lists at once, taking the smaller key; equal keys are the same pair. With
  // old (1,2), (3,4) and new (1,2), (2,5), the pair (1,2) persists, (2,5) begins and (3,4) ends.
  while (i < before.size() || j < current_.size()) {
    bool take_old =
        j == current_.size() || (i < before.size() && key_less(before[i].a, before[i].b, current_[j].a, current_[j].b));
    bool take_new =
        i == before.size() || (j < current_.size() && key_less(current_[j].a, current_[j].b, before[i].a, before[i].b));
    if (take_old) {
      const Pair& ended = before[i++];
      if (ended.trigger) send_both(ended, HookKind::trigger_end);
      continue;
    }
    const Pair& now = current_[j++];
    bool begins = take_new;
    if (!take_new) {
      // The same pair: a trigger that became solid (or back) ends and begins anew.
      const Pair& old = before[i++];
      if (old.trigger != now.trigger) {
        if (old.trigger) send_both(old, HookKind::trigger_end);
        begins = true;
      }
    }
    if (!live(*now.a) || !live(*now.b)) {
      // Switched off by an earlier hook of this step: a contact that never began is dropped,
      // one that had begun ends at the next step.
      if (!begins) kept_.push_back(now);
      continue;
    }
    if (begins)
      send_both(now, now.trigger ? HookKind::trigger_begin : HookKind::solid_begin);
    else
      send_both(now, now.trigger ? HookKind::trigger_persist : HookKind::solid_persist);
    // Only pairs that have begun are remembered, so a begin that was dropped is not followed by an
    // end.
    kept_.push_back(now);
  }
  previous_.swap(kept_);
}

void ContactTracker::send_both(const Pair& pair, HookKind kind) {
  send(*pair.a, *pair.b, kind, pair.point, pair.normal);
  // Each side gets the normal pointing from itself toward the other: if a receives (1, 0), b
  // receives (-1, 0).
  send(*pair.b, *pair.a, kind, pair.point, -pair.normal);
}

void ContactTracker::send(ColliderRec& self, ColliderRec& other, HookKind kind, Vec2 point, Vec2 normal) {
  GameObject* self_object = self.object.get();
  GameObject* other_object = other.object.get();
  // The hook sent to the first side may have removed this object, so it is looked up anew for each
  // send.
  if (!self_object) return;
  Contact contact{Ref<Component>(other.component), other.object, other_object ? other_object->tag() : std::string{},
                  point, normal};
  dispatch_hook(*self_object, kind, contact);
  GameObject* owner = self.body ? self.body->owner.get() : nullptr;
  // A body's owner also hears of contacts made by colliders on its child objects.
  if (owner && owner != self_object) dispatch_hook(*owner, kind, contact);
}

void dispatch_hook(GameObject& object, HookKind kind, const Contact& contact) {
  const auto& components = object.components();
  // By index: a hook may add components to its own object.
  for (size_t i = 0; i < components.size(); ++i) {
    // Checked before each component, because the previous hook may have switched the object off.
    if (!object.active_in_hierarchy()) return;
    Component* c = components[i].get();
    switch (kind) {
      case HookKind::trigger_begin:
        c->on_trigger_begin(contact);
        break;
      case HookKind::trigger_persist:
        c->on_trigger_persist(contact);
        break;
      case HookKind::trigger_end:
        c->on_trigger_end(contact);
        break;
      case HookKind::solid_begin:
        c->on_solid_begin(contact);
        break;
      case HookKind::solid_persist:
        c->on_solid_persist(contact);
        break;
    }
  }
}

}  // namespace gc::physics_detail
