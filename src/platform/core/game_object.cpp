/*
 * Keeps the scene tree consistent: the links between parents and children, the cached active flags
 * and the components each object owns. Changes to a tag, active flag, parent or component list are
 * reported through structure_changed. Those that may wake or darken a subtree also call
 * on_activated, after the cached flags are refreshed.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/world.hpp"

namespace gc {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() { life_->alive = false; }

// Reads the parent's cached flag instead of walking up the tree, so the parent must be current
// first. Recursing from the top down keeps that order.
void GameObject::refresh_active_in_hierarchy() {
  active_in_hierarchy_ = active_ && (!parent_ || parent_->active_in_hierarchy_);
  for (GameObject* child : children_) child->refresh_active_in_hierarchy();
}

void GameObject::set_tag(std::string tag) {
  tag_ = std::move(tag);
  world_.structure_changed();
}

// Switching on a child of an inactive parent changes its own flag, but its hierarchy flag stays
// false and on_activated is not called.
void GameObject::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  world_.structure_changed();
  refresh_active_in_hierarchy();
  // Waking creates what was never created; going dark ends the subtree's routines.
  if (!active || active_in_hierarchy()) world_.on_activated(*this);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  // A move under itself or a descendant would close a loop, and the walks up through parent_ would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->is_descendant_of(this))) return;
  // World values are read before the links change, since afterwards they would be worked out
  // against the new parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 lossy = transform_.lossy_scale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  world_.structure_changed();
  transform_.parent_changed();
  if (parent_) {
    parent_->children_.push_back(this);
    scene_ = parent_->scene_;
  }
  refresh_active_in_hierarchy();
  if (keep_world) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
    if (parent_) {
      Vec3 ps = parent_->transform_.lossy_scale();
      // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent scale of
      // zero keeps the world value, avoiding the division.
      auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
      transform_.set_local_scale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
    } else {
      transform_.set_local_scale(lossy);
    }
  }
  // Moving into an active branch may wake components that have not been created yet.
  if (active_in_hierarchy()) world_.on_activated(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// For "Doors/Left" the head is "Doors" and the rest is "Left". Siblings may share a name, so when
// one "Doors" has no "Left" the loop goes on to the next.
GameObject* GameObject::find_child(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name_ != head || c->destroy_pending_) continue;
    if (slash == std::string::npos) return c;
    if (GameObject* deeper = c->find_child(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool GameObject::is_descendant_of(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

bool GameObject::keep_alive() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->keep_alive_) return true;
  return false;
}

void GameObject::set_keep_alive(bool keep) {
  keep_alive_ = keep;
  if (keep && parent_) set_parent(nullptr, true);  // only whole trees survive a load
}

Component* GameObject::add_component(const std::string& type_name) {
  const ComponentType* type = ComponentRegistry::instance().find(type_name);
  if (!type) return nullptr;
  return attach(type->create(), *type);
}

Component* GameObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
  c->owner_ = this;
  c->type_ = &type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_.structure_changed();
  // A component added to a live object is created at once, like one built from a scene.
  if (created_ && active_in_hierarchy()) {
    // Marked and queued before the hook runs, so code called from on_create already sees the
    // component as created.
    raw->created_ = true;
    world_.queue_start(*raw);
    raw->on_create();
  }
  return raw;
}

}  // namespace gc
