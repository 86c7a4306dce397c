#include "platform/core/world.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/core/log.hpp"

namespace gc {
namespace {
World* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long hitch must not spiral into more steps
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

// ---- routines and delayed calls ----------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::seconds, World::current()->time().time + seconds, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = {WaitKind::frame, 0, World::current()->time().frame_count, {}};
}

void World::start_routine(Component& host, Routine routine) {
  // An inactive or dying object runs nothing.
  if (routine.done() || host.owner_->destroy_pending_ || !host.owner_->active_in_hierarchy()) return;
  auto r = std::make_unique<ScheduledRoutine>();
  r->host = &host;
  r->routine = std::move(routine);
  ScheduledRoutine& ref = *r;
  routines_.push_back(std::move(r));
  resume(ref);
}

void World::resume(ScheduledRoutine& r) {
  r.running = true;
  r.routine.wait() = {};
  r.routine.resume();
  r.running = false;
}

void World::stop_routines(Component& host) {
  for (auto& r : routines_)
    if (r->host.get() == &host) r->cancelled = true;
}

void World::run_routines() {
  // Routines started while this runs wait for the next frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    ScheduledRoutine& r = *routines_[i];
    if (r.cancelled || r.routine.done()) continue;
    Component* host = r.host.get();
    if (!host || host->owner_->destroy_pending_ || !host->owner_->active_in_hierarchy()) {
      r.cancelled = true;
      continue;
    }
    RoutineWait& w = r.routine.wait();
    bool due = false;
    switch (w.kind) {
      case WaitKind::none:
        due = true;
        break;
      case WaitKind::seconds:
        due = time_.time >= w.until_time;
        break;
      case WaitKind::frame:
        due = time_.frame_count > w.since_frame;
        break;
      case WaitKind::condition:
        due = !w.condition || w.condition();
        break;
    }
    if (due) resume(r);
  }
  std::erase_if(routines_, [](const auto& r) { return !r->running && (r->cancelled || r->routine.done()); });
}

void World::invoke_after(Component& host, float delay_seconds, std::function<void()> fn) {
  delayed_.push_back({&host, time_.time + std::max(0.0f, delay_seconds), std::move(fn), delayed_seq_++});
}

void World::cancel_invokes(Component& host) {
  for (auto& d : delayed_)
    if (d.host.get() == &host) d.fn = nullptr;
}

void World::run_delayed_calls() {
  std::vector<DelayedCall> due;
  for (auto& d : delayed_)
    if (d.fn && time_.time >= d.at_time) {
      due.push_back(std::move(d));
      d.fn = nullptr;
    }
  std::erase_if(delayed_, [](const DelayedCall& d) { return !d.fn; });
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.at_time != b.at_time ? a.at_time < b.at_time : a.seq < b.seq;
  });
  for (auto& d : due) {
    Component* host = d.host.get();
    if (host && !host->owner_->destroy_pending_ && host->owner_->active_in_hierarchy()) d.fn();
  }
}

// ---- the frame ---------------------------------------------------------------------------

template <class Fn>
void World::for_each_live_component(Fn&& fn) {
  // Objects created during the walk get their hooks from the next frame on.
  size_t count = order_.size();
  for (size_t i = 0; i < count && i < order_.size(); ++i) {
    GameObject* o = order_[i];
    if (o->destroy_pending_ || !o->active_in_hierarchy() || !o->created_) continue;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (!c->enabled_ || !c->created_) continue;
      fn(*c);
      if (o->destroy_pending_ || !o->active_in_hierarchy()) break;
    }
  }
}

void World::physics_steps() {
  physics_accumulator_ += time_.delta_time;
  int steps = 0;
  while (physics_accumulator_ >= time_.fixed_delta_time - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
    physics_accumulator_ -= time_.fixed_delta_time;
    ++steps;
    time_.in_physics_step = true;
    for_each_live_component([](Component& c) {
      if (c.started_) c.on_physics_step();
    });
    for (auto& s : systems_) s->physics_step(time_.fixed_delta_time);
    time_.in_physics_step = false;
  }
  if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = std::min(physics_accumulator_, 0.0);
}

void World::run_start_hooks() {
  // Only components still waiting are visited; disabled ones wait until enabled.
  // Components created by a start hook start in the next frame.
  size_t count = unstarted_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = unstarted_[i].get();
    if (!c || c->started_ || !c->active_and_enabled() || !c->owner_->created_) continue;
    c->started_ = true;
    c->on_start();
  }
  std::erase_if(unstarted_, [](const Ref<Component>& r) { return !r || r->started_; });
}

void World::step_frame(float dt) {
  time_.unscaled_delta_time = dt;
  time_.delta_time = dt * time_.time_scale;
  time_.unscaled_time += dt;
  time_.time += time_.delta_time;
  in_frame_ = true;

  for (auto& s : systems_) s->frame_begin();
  finish_additive_loads();
  physics_steps();
  run_start_hooks();
  for_each_live_component([](Component& c) {
    if (c.started_) c.on_frame();
  });
  run_routines();
  run_delayed_calls();
  for_each_live_component([](Component& c) {
    if (c.started_) c.on_after_frame();
  });
  for (auto& s : systems_) s->frame_end();
  for (auto& s : systems_) s->render();
  destroy_pending();
  // A scene that cannot be built ends the run with its one line (LoadError): playing on
  // without the level or a room is not the game that was asked for.
  if (!pending_replace_.empty()) {
    std::string name = std::exchange(pending_replace_, "");
    try {
      replace_scenes(name);
    } catch (const LoadError&) {
      in_frame_ = false;
      throw;
    }
  }
  ++time_.frame_count;
  in_frame_ = false;
}

void World::run_frames(int frames, float dt) {
  for (int i = 0; i < frames && !quit_requested_; ++i) step_frame(dt);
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

// ---- scenes ------------------------------------------------------------------------------

SceneId World::new_scene(const std::string& name) {
  SceneId id = next_scene_id_++;
  scenes_.push_back({id, name});
  return id;
}

std::string World::scene_name(SceneId id) const {
  for (const auto& s : scenes_)
    if (s.id == id) return s.name;
  return "";
}

void World::load_scene(const std::string& name) { pending_replace_ = name; }

void World::load_scene_now(const std::string& name) { replace_scenes(name); }

void World::replace_scenes(const std::string& name) {
  const Blueprint& blueprint = assets_.scene(name);  // throws before anything is unloaded
  for (GameObject* o : order_) {
    if (o->parent_) continue;
    if (o->keep_alive()) {
      for (GameObject* d : subtree(*o)) d->scene_ = 0;
    } else {
      mark_destroyed(o);
    }
  }
  destroy_pending();
  std::erase_if(scenes_, [](const LoadedScene& s) { return s.id != 0; });
  SceneId id = new_scene(name);
  active_scene_ = id;
  build_scene(blueprint, id);
}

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
  for (auto& load : std::exchange(additive_loads_, {})) {
    if (time_.frame_count < load->ready_frame_) {
      waiting.push_back(load);
      continue;
    }
    try {
      const Blueprint& blueprint = assets_.scene(load->scene_name_);
      load->scene_ = new_scene(load->scene_name_);
      build_scene(blueprint, load->scene_);
    } catch (const LoadError&) {
      // The caller of step_frame reports it; the loads not yet due are kept.
      load->failed_ = true;
      load->done_ = true;
      for (auto& w : waiting) additive_loads_.push_back(w);
      in_frame_ = false;
      throw;
    }
    load->done_ = true;
  }
  for (auto& w : waiting) additive_loads_.push_back(w);
}

void World::build_scene(const Blueprint& blueprint, SceneId scene) {
  std::unordered_map<std::string, GameObject*> ids;
  std::vector<std::pair<GameObject*, const BlueprintNode*>> built;
  std::vector<GameObject*> roots;
  for (const BlueprintNode& node : blueprint.roots)
    roots.push_back(build_node(node, nullptr, scene, blueprint, ids, built));
  apply_values(blueprint, ids, built);
  for (GameObject* r : roots) run_creation(*r);
}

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

GameObject* World::build_node(const BlueprintNode& node, GameObject* parent, SceneId scene, const Blueprint& file,
                              std::unordered_map<std::string, GameObject*>& ids,
                              std::vector<std::pair<GameObject*, const BlueprintNode*>>& built) {
  GameObject* o = nullptr;
  if (node.placed) {
    // The template's objects refer to each other through the template's own ids.
    std::unordered_map<std::string, GameObject*> inner_ids;
    std::vector<std::pair<GameObject*, const BlueprintNode*>> inner_built;
    o = build_node(node.placed->roots.front(), parent, scene, *node.placed, inner_ids, inner_built);
    apply_values(*node.placed, inner_ids, inner_built);
    if (node.has_name) o->name_ = node.name;
    if (node.has_tag) o->tag_ = node.tag;
    if (node.has_layer) o->layer_ = node.layer;
    if (node.has_active) o->active_ = node.active;
    o->refresh_active_in_hierarchy();
    if (node.has_position) o->transform_.set_local_position(node.position);
    if (node.has_rotation) o->transform_.set_local_euler_angles(node.rotation);
    if (node.has_scale) o->transform_.set_local_scale(node.scale);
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
  if (!node.placed) o->refresh_active_in_hierarchy();
  if (!node.id.empty()) ids[node.id] = o;
  built.emplace_back(o, &node);
  if (!node.placed)
    for (const BlueprintNode& child : node.children) build_node(child, o, scene, file, ids, built);
  structure_changed();
  return o;
}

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
          throw LoadError(file.file + ": " + node->path + ": " + bc.type->name + "." + field->name + ": " + e.what());
        }
      }
    }
  }
}

// ---- layers and dump ----------------------------------------------------------------------

int World::layer_index(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  return -1;
}

static std::string object_path(const GameObject* o) {
  std::string path = o->name();
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

json World::dump() const {
  json out;
  json scenes = json::array();
  for (const auto& s : scenes_) scenes.push_back(s.name);
  out["scenes"] = scenes;
  out["frame"] = time_.frame_count;
  out["time"] = time_.time;
  json objects = json::array();
  for (const GameObject* o : order_) {
    if (o->destroy_pending()) continue;
    json jo;
    jo["name"] = o->name();
    jo["path"] = object_path(o);
    jo["tag"] = o->tag();
    int layer = o->layer();
    jo["layer"] = layer >= 0 && layer < static_cast<int>(layers_.size()) ? json(layers_[layer]) : json(layer);
    jo["active"] = o->active_self();
    jo["active_in_hierarchy"] = o->active_in_hierarchy();
    jo["scene"] = scene_name(o->scene());
    Vec3 p = o->transform().position();
    jo["position"] = json::array({p.x, p.y, p.z});
    json comps = json::array();
    for (const auto& c : o->components()) {
      json jc;
      jc["type"] = c->type().name;
      jc["enabled"] = c->enabled();
      json fields = json::object();
      for (const FieldInfo& f : c->type().fields) fields[f.name] = f.write(c.get());
      jc["fields"] = fields;
      comps.push_back(jc);
    }
    jo["components"] = comps;
    objects.push_back(jo);
  }
  out["objects"] = objects;
  return out;
}

uint64_t World::state_hash() const {
  // FNV-1a over the dump's text: every reflected field takes part.
  std::string text = dump().dump();
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace gc
