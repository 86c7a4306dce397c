// Scenes and templates made live: replacing and additive loads, and building objects and
// components from a checked blueprint.
#include "platform/core/world.hpp"

#include "platform/core/log.hpp"

namespace gc {

// ---- scenes ------------------------------------------------------------------------------

SceneId World::new_scene(const std::string& name) {
  // Ids start at 1 and are not reused, which leaves 0 free for kept-alive objects whose scene has
  // been unloaded.
  SceneId id = next_scene_id_++;
  scenes_.push_back({id, name});
  return id;
}

// Gives an empty name for an id that is not loaded, including the 0 that replace_scenes puts on
// surviving objects.
std::string World::scene_name(SceneId id) const {
  for (const auto& s : scenes_)
    if (s.id == id) return s.name;
  return "";
}

// Only notes the name; step_frame acts on it after destruction at the end of the frame. A second
// call before then overwrites the first, and an empty name counts as no request.
void World::load_scene(const std::string& name) { pending_replace_ = name; }

void World::load_scene_now(const std::string& name) { replace_scenes(name); }

// Swaps the loaded scenes for one new scene. The order matters: fetch the blueprint, clear out the
// old objects and scene entries, make the new scene active, and only then build.
void World::replace_scenes(const std::string& name) {
  const Blueprint& blueprint = assets_.scene(name);  // throws before anything is unloaded
  for (GameObject* o : order_) {
    // Only roots decide what survives: a child shares the fate of its root, whatever its own
    // keep-alive flag says.
    if (o->parent_) continue;
    if (o->keep_alive()) {
      for (GameObject* d : subtree(*o)) d->scene_ = 0;
    } else {
      mark_destroyed(o);
    }
  }
  // Run here rather than left to the next frame's end, so the old objects leave before the new
  // scene's objects are built.
  destroy_pending();
  std::erase_if(scenes_, [](const LoadedScene& s) { return s.id != 0; });
  SceneId id = new_scene(name);
  // Set before building, so that parentless objects created while the new scene's creation code
  // runs are placed in it and not in the scene just removed.
  active_scene_ = id;
  build_scene(blueprint, id);
}

// Queues the request and hands back a handle that the caller can poll. A request during frame 10
// becomes due in frame 11; one made after frame 10 has ended finds the count already at 11 and is
// due in that same frame.
std::shared_ptr<SceneLoad> World::load_scene_additive(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_name_ = name;
  // Requested inside a frame: built in the next one. Between frames: in the coming one.
  load->ready_frame_ = time_.frame_count + (in_frame_ ? 1 : 0);
  additive_loads_.push_back(load);
  return load;
}

void World::finish_additive_loads() {
  std::vector<std::shared_ptr<SceneLoad>> waiting;
  // The list is emptied before the walk, so a load requested by code that runs during a build
  // lands in a fresh list and does not disturb this loop.
  for (auto& load : std::exchange(additive_loads_, {})) {
    if (time_.frame_count < load->ready_frame_) {
      waiting.push_back(load);
      continue;
    }
    try {
      const Blueprint& blueprint = assets_.scene(load->scene_name_);
      // The active scene is left alone, so objects created without a parent still go to the scene
      // that was active before the additive load.
      load->scene_ = new_scene(load->scene_name_);
      build_scene(blueprint, load->scene_);
    } catch (const LoadError&) {
      // The caller of step_frame reports it; the loads not yet due are kept.
      load->failed_ = true;
      load->done_ = true;
      for (auto& w : waiting) additive_loads_.push_back(w);
      // The exception leaves step_frame before its own reset of this flag, and load_scene_additive
      // reads the flag to choose the frame for a request.
      in_frame_ = false;
      throw;
    }
    load->done_ = true;
  }
  for (auto& w : waiting) additive_loads_.push_back(w);
}

// Works in three passes: create every object, read the field values, then run creation. Values can
// refer to objects by id anywhere in the file, so all ids must be known first, and creation code
// must find its fields filled in.
void World::build_scene(const Blueprint& blueprint, SceneId scene) {
  std::unordered_map<std::string, GameObject*> ids;
  std::vector<std::pair<GameObject*, const BlueprintNode*>> built;
  std::vector<GameObject*> roots;
  for (const BlueprintNode& node : blueprint.roots)
    roots.push_back(build_node(node, nullptr, scene, blueprint, ids, built));
  apply_values(blueprint, ids, built);
  for (GameObject* r : roots) run_creation(*r);
}

// Builds only the blueprint's first root and returns nullptr if there is none. The position and
// rotation given here replace the root's stored ones, while its scale stays. They are set before
// run_creation, so creation code already sees the final placement.
GameObject* World::instantiate(const Blueprint& blueprint, Vec3 position, Quat rotation, GameObject* parent) {
  if (blueprint.roots.empty()) return nullptr;
  std::unordered_map<std::string, GameObject*> ids;
  std::vector<std::pair<GameObject*, const BlueprintNode*>> built;
  SceneId scene = parent ? parent->scene() : active_scene_;
  GameObject* root = build_node(blueprint.roots.front(), parent, scene, blueprint, ids, built);
  apply_values(blueprint, ids, built);
  root->transform().set_position(position);
  root->transform().set_rotation(rotation);
  run_creation(*root);
  return root;
}

GameObject* World::instantiate(const TemplateRef& ref, Vec3 position, Quat rotation, GameObject* parent) {
  if (!ref.blueprint) {
    log_warning("no template to instantiate" + (ref.name.empty() ? std::string() : ": " + ref.name));
    return nullptr;
  }
  return instantiate(*ref.blueprint, position, rotation, parent);
}

GameObject* World::instantiate(const std::string& template_name, Vec3 position, Quat rotation, GameObject* parent) {
  // A name with no file is the caller's slip; a file that is there but broken is a bad asset
  // and ends the run like any other (LoadError).
  if (!AssetStore::is_safe_name(template_name) || !assets_.find("templates", template_name, ".json")) {
    log_warning("no template named \"" + template_name + "\" in templates/");
    return nullptr;
  }
  return instantiate(assets_.template_blueprint(template_name), position, rotation, parent);
}

// Creates the object for one node and, by recursion, its children, adding each to ids and built
// for a later apply_values. A placed node is built from its template instead, and the node's own
// settings are then laid over the template's root.
GameObject* World::build_node(const BlueprintNode& node, GameObject* parent, SceneId scene, const Blueprint& file,
                              std::unordered_map<std::string, GameObject*>& ids,
                              std::vector<std::pair<GameObject*, const BlueprintNode*>>& built) {
  GameObject* o = nullptr;
  if (node.placed) {
    // The template's objects refer to each other through the template's own ids.
    std::unordered_map<std::string, GameObject*> inner_ids;
    std::vector<std::pair<GameObject*, const BlueprintNode*>> inner_built;
    o = build_node(node.placed->roots.front(), parent, scene, *node.placed, inner_ids, inner_built);
    // The template's values go in now and the placing file's values later, in its own apply_values
    // call, so where both set a field the placing file wins.
    apply_values(*node.placed, inner_ids, inner_built);
    // The has_ flags let the template's setting stand where the placing node is silent: with only
    // has_position set, the name, tag, rotation and scale all come from the template.
    if (node.has_name) o->name_ = node.name;
    if (node.has_tag) o->tag_ = node.tag;
    if (node.has_layer) o->layer_ = node.layer;
    if (node.has_active) o->active_ = node.active;
    // The inner build worked this out from the template's own active flag, which the line above
    // may have changed.
    o->refresh_active_in_hierarchy();
    if (node.has_position) o->transform_.set_local_position(node.position);
    if (node.has_rotation) o->transform_.set_local_euler_angles(node.rotation);
    if (node.has_scale) o->transform_.set_local_scale(node.scale);
    // A placing node can switch keep-alive on but cannot switch off what the template has set.
    if (node.keep_alive) o->keep_alive_ = true;
  } else {
    auto owned = std::make_unique<GameObject>(*this, node.name);
    o = owned.get();
    o->id_ = next_object_id_++;
    o->tag_ = node.tag;
    o->layer_ = node.layer;
    o->active_ = node.active;
    o->keep_alive_ = node.keep_alive;
    o->transform_.set_local_position(node.position);
    o->transform_.set_local_euler_angles(node.rotation);
    o->transform_.set_local_scale(node.scale);
    owned_.push_back(std::move(owned));
    order_.push_back(o);
    // Components are added in the order of node.components, because apply_values later pairs the
    // two lists by index.
    for (const BlueprintComponent& bc : node.components) {
      std::unique_ptr<Component> c = bc.type->create();
      c->owner_ = o;
      c->type_ = bc.type;
      c->enabled_ = bc.enabled;
      o->components_.push_back(std::move(c));
    }
  }
  o->scene_ = scene;
  if (parent && !node.placed) {  // a placed template's root is linked by the inner build
    o->parent_ = parent;
    o->transform_.parent_changed();
    parent->children_.push_back(o);
  }
  // Needs the parent link made just above, and comes before the children are built so that they
  // find their parent's state settled.
  if (!node.placed) o->refresh_active_in_hierarchy();
  if (!node.id.empty()) ids[node.id] = o;
  built.emplace_back(o, &node);
  if (!node.placed)
    for (const BlueprintNode& child : node.children) build_node(child, o, scene, file, ids, built);
  structure_changed();
  return o;
}

// Reads the stored field values into the objects in built, resolving references through ids. A
// plain node's components are matched by index; a placed node's are matched by type, and the first
// component of that type takes the values.
void World::apply_values(const Blueprint& file, std::unordered_map<std::string, GameObject*>& ids,
                         std::vector<std::pair<GameObject*, const BlueprintNode*>>& built) {
  FieldContext ctx;
  ctx.world = this;
  ctx.objects_by_id = &ids;
  for (auto& [o, node] : built) {
    for (size_t i = 0; i < node->components.size(); ++i) {
      const BlueprintComponent& bc = node->components[i];
      Component* c = nullptr;
      if (node->placed) {
        for (auto& existing : o->components_)
          if (existing->type_ == bc.type) {
            c = existing.get();
            break;
          }
        if (!c) continue;  // checked when the file was prepared
        c->enabled_ = bc.enabled;
      } else {
        c = o->components_[i].get();
      }
      for (const auto& [field, value] : bc.values) {
        try {
          field->read(c, value, ctx);
        } catch (const LoadError& e) {
          // Puts the location in front of the cause, in the form "file: node path: type.field:
          // cause", so that a bad value can be found in the asset.
          throw LoadError(file.file + ": " + node->path + ": " + bc.type->name + "." + field->name + ": " + e.what());
        }
      }
    }
  }
}

}  // namespace gc
