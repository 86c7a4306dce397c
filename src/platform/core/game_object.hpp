#pragma once
// GameObject: a named node of the scene tree with a transform and components.
// Owned by the world; game code keeps Ref<GameObject> handles, never raw pointers across frames.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace gc {

class World;
using SceneId = int;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  const std::shared_ptr<LifeToken>& life_token() const { return life_; }
  uint64_t id() const { return id_; }  // unique for the life of the world, in creation order

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // Own flag, and whether this object and all its ancestors are active.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Re-parents (nullptr: to the root). keep_world keeps the world position and rotation.
  void set_parent(GameObject* parent, bool keep_world = true);
  GameObject* root();
  // Direct child by name, or a path of names separated by '/'.
  GameObject* find_child(const std::string& path) const;
  bool is_descendant_of(const GameObject* ancestor) const;

  // Keep-alive objects survive every replacing scene load (applies to the whole subtree).
  bool keep_alive() const;
  void set_keep_alive(bool keep);
  SceneId scene() const { return scene_; }
  bool destroy_pending() const { return destroy_pending_; }

  // ---- components ------------------------------------------------------------------
  template <class T>
  T* add_component();
  Component* add_component(const std::string& type_name);  // by registered name; nullptr if unknown
  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  // This object and its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // This object and its ancestors.
  template <class T>
  T* get_component_in_parent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  Component* attach(std::unique_ptr<Component> c, const struct ComponentType& type);
  // Recomputes the cached hierarchy flag of this object and its subtree.
  void refresh_active_in_hierarchy();
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const;

  World& world_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  uint64_t id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool active_in_hierarchy_ = true;  // active_ of this object and every ancestor, kept up to date
  bool keep_alive_ = false;
  bool destroy_pending_ = false;
  bool created_ = false;  // creation hooks have run
  SceneId scene_ = 0;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions ------------------------------------------------------------

template <class T>
T* GameObject::get_component() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const {
  if (!include_inactive && !active_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (first_only) return;
    }
  for (GameObject* child : children_) {
    child->collect_in_children(out, include_inactive, first_only);
    if (first_only && !out.empty()) return;
  }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy()) return nullptr;
  std::vector<T*> out;
  collect_in_children(out, include_inactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy()) return out;
  collect_in_children(out, include_inactive, false);
  return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->get_component<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::get_component() const {
  return owner_->get_component<T>();
}

}  // namespace gc
