// The world's objects: creating, finding and destroying them (the frame, the scenes and the
// dump are in world_schedule.cpp, world_scenes.cpp and world_dump.cpp).
#include "platform/core/world.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/log.hpp"

namespace gc {
namespace {
World* g_current = nullptr;
}  // namespace

World* World::current() { return g_current; }

World::World() : assets_(*this) {
  previous_current_ = g_current;
  g_current = this;
  scenes_.push_back({0, "persistent"});  // keep-alive objects live here
  assets_.set_roots({AssetStore::default_root()});
}

World::~World() {
  // Free every object first so that components may still reach the systems in on_destroy.
  std::vector<GameObject*> all = order_;
  for (GameObject* o : all) mark_destroyed(o);
  destroy_pending();
  routines_.clear();
  delayed_.clear();
  systems_.clear();
  services_.clear();
  g_current = previous_current_;
}

// ---- objects ---------------------------------------------------------------------------

GameObject* World::create_object(const std::string& name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, name);
  GameObject* o = owned.get();
  o->id_ = next_object_id_++;
  o->scene_ = parent ? parent->scene() : active_scene_;
  owned_.push_back(std::move(owned));
  order_.push_back(o);
  structure_changed();
  if (parent) o->set_parent(parent, false);
  o->created_ = o->active_in_hierarchy();  // components attached later are created at once
  return o;
}

void World::destroy(GameObject* object, float delay_seconds) {
  if (!object || object->destroy_pending_) return;
  if (delay_seconds <= 0) {
    mark_destroyed(object);
    return;
  }
  pending_destroy_.push_back({object, time_.time + delay_seconds});
}

void World::destroy(Component* component) {
  if (component && component->life_->alive) pending_component_destroy_.push_back(component);
}

void World::mark_destroyed(GameObject* object) {
  if (object->destroy_pending_) return;
  object->destroy_pending_ = true;
  structure_changed();
  pending_destroy_.push_back({object, -std::numeric_limits<double>::infinity()});
  for (GameObject* c : object->children_) mark_destroyed(c);
}

const std::vector<GameObject*>& World::objects_with_tag(const std::string& tag) const {
  auto& [version, found] = kept_by_tag_[tag];
  if (version != structure_version_) {
    found.clear();
    for (GameObject* o : order_)
      if (o->tag_ == tag && !o->destroy_pending_ && o->active_in_hierarchy()) found.push_back(o);
    version = structure_version_;
  }
  return found;
}

GameObject* World::find_with_tag(const std::string& tag) const {
  const std::vector<GameObject*>& found = objects_with_tag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::find_all_with_tag(const std::string& tag) const { return objects_with_tag(tag); }

GameObject* World::find_by_name(const std::string& name) const {
  for (GameObject* o : order_)
    if (o->name_ == name && !o->destroy_pending_ && o->active_in_hierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> World::subtree(GameObject& root) const {
  std::vector<GameObject*> out{&root};
  for (size_t i = 0; i < out.size(); ++i)
    for (GameObject* c : out[i]->children_) out.push_back(c);
  return out;
}

void World::run_creation(GameObject& root) {
  for (GameObject* o : subtree(root)) {
    if (o->destroy_pending_ || !o->active_in_hierarchy()) continue;
    o->created_ = true;
    // Index loop: a creation hook may add components to its own object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_) continue;
      c->created_ = true;
      queue_start(*c);
      c->on_create();
      if (o->destroy_pending_ || !o->active_in_hierarchy()) break;
    }
  }
}

void World::on_activated(GameObject& object) {
  if (object.active_in_hierarchy()) {
    run_creation(object);
    return;
  }
  // Deactivated: routines and delayed calls of the whole subtree end.
  for (GameObject* o : subtree(object))
    for (auto& c : o->components_) {
      stop_routines(*c);
      cancel_invokes(*c);
    }
}

// ---- destruction -------------------------------------------------------------------------

// Last words of a component about to be freed: its own hook, the systems, its routines.
void World::retire(Component& c) {
  c.on_destroy();
  for (auto& s : systems_) s->component_destroyed(c);
  stop_routines(c);
  cancel_invokes(c);
}

void World::destroy_pending() {
  for (Component* c : std::exchange(pending_component_destroy_, {})) {
    GameObject* o = c->owner_;
    auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == o->components_.end()) continue;
    retire(*c);
    std::unique_ptr<Component> doomed = std::move(*it);
    o->components_.erase(it);
    structure_changed();
  }

  // Delayed destructions that are due join the frame's list.
  std::vector<PendingDestroy> later;
  bool any = false;
  // Walked from a moved-out list: mark_destroyed appends to pending_destroy_, which would
  // move the entries under this loop.
  const std::vector<PendingDestroy> listed = std::exchange(pending_destroy_, {});
  for (const auto& p : listed) {
    GameObject* o = p.object.get();
    if (!o) continue;
    if (time_.time >= p.at_time || o->destroy_pending_) {
      mark_destroyed(o);
      any = true;
    } else {
      later.push_back(p);
    }
  }
  // mark_destroyed may have appended to pending_destroy_; everything marked is freed now.
  pending_destroy_ = std::move(later);
  if (!any) return;

  // An object put under a doomed parent after the parent was marked (a child spawned by a
  // hook later in the frame) goes with it; otherwise it would outlive its parent.
  for (GameObject* o : order_)
    if (!o->destroy_pending_ && o->parent_ && o->parent_->destroy_pending_) mark_destroyed(o);
  std::vector<GameObject*> doomed;
  for (GameObject* o : order_)
    if (o->destroy_pending_) doomed.push_back(o);
  // Children before parents, so hooks never see a half-freed parent.
  std::reverse(doomed.begin(), doomed.end());
  for (GameObject* o : doomed) {
    for (auto& c : o->components_) retire(*c);
    for (auto& s : systems_) s->object_destroyed(*o);
  }
  for (GameObject* o : doomed) {
    if (o->parent_ && !o->parent_->destroy_pending_) std::erase(o->parent_->children_, o);
    for (auto& c : o->components_) c->life_->alive = false;
    o->life_->alive = false;
  }
  std::erase_if(order_, [](GameObject* o) { return o->destroy_pending_; });
  structure_changed();
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->destroy_pending_; });
}

// ---- layers ----------------------------------------------------------------------------

int World::layer_index(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace gc
