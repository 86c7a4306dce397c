#pragma once
// Contacts of one physics step compared with the previous step's, turned into hooks
// (internal to the module).
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/contact.hpp"
#include "platform/physics/layer_filter.hpp"
#include "platform/physics/physics_records.hpp"

namespace gc::physics_detail {

enum class HookKind { trigger_begin, trigger_persist, trigger_end, solid_begin, solid_persist };

class ContactTracker {
 public:
  ContactTracker(b2World& world, const LayerFilter& filter, const std::vector<std::unique_ptr<ColliderRec>>& colliders)
      : world_(world), filter_(filter), colliders_(colliders) {}

  // After a step: find the touching pairs and deliver begin / persist / end hooks.
  void update();
  // A collider is leaving for good: its partners' trigger contacts end at the next update.
  void forget(const ColliderRec& rec);

 private:
  struct Pair {
    ColliderRec* a;  // lower id
    ColliderRec* b;
    bool trigger;
    Vec2 point;
    Vec2 normal;  // from a toward b
  };
  struct PendingEnd {
    Ref<GameObject> self_object;
    Ref<GameObject> body_owner;
    Contact contact;
  };

  void collect();
  void collect_box2d();
  void collect_between_static_and_kinematic();
  void add_pair(ColliderRec* a, ColliderRec* b, bool trigger, Vec2 point, Vec2 normal);
  void deliver_pending_ends();
  void deliver_changes();
  bool live(const ColliderRec& rec) const;
  void send_both(const Pair& pair, HookKind kind);
  void send(ColliderRec& self, ColliderRec& other, HookKind kind, Vec2 point, Vec2 normal);

  b2World& world_;
  const LayerFilter& filter_;
  const std::vector<std::unique_ptr<ColliderRec>>& colliders_;
  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> kept_;
  std::vector<PendingEnd> pending_ends_;
  // Reused each step by the partner search.
  std::vector<ColliderRec*> found_;
  std::vector<PartnerMemo> memo_scratch_;
};

// Calls the hook on every component of the object, if the object is active.
void dispatch_hook(GameObject& object, HookKind kind, const Contact& contact);

}  // namespace gc::physics_detail
