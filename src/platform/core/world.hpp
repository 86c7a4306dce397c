#pragma once
// World: the running game. Owns every scene object, the loaded scenes, time, the routine
// scheduler, the asset store and the engine systems, and steps frames in a fixed order:
//
//   frame_begin of systems (input, UI) and additive loads that finished
//   physics steps at 0.02 s of scaled time: physics-step hooks -> simulate -> contact hooks
//   start hooks of newly enabled components
//   frame hooks
//   routines and delayed calls that are due
//   after-frame hooks, frame_end of systems (animation, audio)
//   render
//   end-of-frame destruction, then a pending replacing scene load
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset_store.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/system.hpp"
#include "platform/core/time.hpp"

namespace gc {

// The handle of an additive, asynchronous scene load. done() is never true before the
// frame after the request.
class SceneLoad {
 public:
  bool done() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& scene_name() const { return scene_name_; }
  SceneId scene() const { return scene_; }

 private:
  friend class World;
  std::string scene_name_;
  SceneId scene_ = -1;
  uint64_t ready_frame_ = 0;  // first frame in which it may be built
  bool done_ = false;
  bool failed_ = false;
};

struct LoadedScene {
  SceneId id;
  std::string name;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run (the most recently constructed one still alive).
  static World* current();

  AssetStore& assets() { return assets_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // What of this world's log reaches standard error (verbosity, lines already shown).
  Log& log() { return log_; }

  // ---- systems and services ---------------------------------------------------------
  // Systems take part in every frame, in the order added; the world owns them.
  template <class T, class... Args>
  T& add_system(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // A service is a shared engine object looked up by type (sprite library, clip library,
  // settings store); created on first use when default-constructible.
  template <class T>
  T& service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end())
      it = services_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::make_shared<T>())).first;
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  void set_service(std::shared_ptr<T> s) {
    services_[std::type_index(typeid(T))] = std::move(s);
  }
  template <class T>
  T* find_service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- objects ------------------------------------------------------------------------
  // A new empty object in the active scene (or under parent, in the parent's scene).
  GameObject* create_object(const std::string& name, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of this frame, or after delay seconds
  // of scaled time.
  void destroy(GameObject* object, float delay_seconds = 0);
  void destroy(Component* component);
  // Every live object (destroyed ones leave at the end of the frame), in creation order.
  const std::vector<GameObject*>& objects() const { return order_; }

  // Lookups see active objects only. Their answers are kept until the object structure
  // changes (see structure_changed), so asking every frame costs no scan of every object.
  GameObject* find_with_tag(const std::string& tag) const;
  std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
  GameObject* find_by_name(const std::string& name) const;
  template <class T>
  T* find_component() const;  // enabled or not, on an active object
  template <class T>
  std::vector<T*> find_components() const;
  // Called by every change that can alter a lookup's answer: an object created, destroyed,
  // activated, deactivated, re-parented or re-tagged, a component added or removed.
  void structure_changed() { ++structure_version_; }
  uint64_t structure_version() const { return structure_version_; }

  // ---- templates and scenes ----------------------------------------------------------
  // A copy of a template at a world position and rotation, optionally under a parent
  // (then in the parent's scene, else in the active scene).
  GameObject* instantiate(const Blueprint& blueprint, Vec3 position, Quat rotation = {}, GameObject* parent = nullptr);
  GameObject* instantiate(const TemplateRef& ref, Vec3 position, Quat rotation = {}, GameObject* parent = nullptr);
  // By template name; logs a warning and returns nullptr when there is no such template.
  // A broken template file throws LoadError.
  GameObject* instantiate(const std::string& template_name, Vec3 position, Quat rotation = {},
                          GameObject* parent = nullptr);

  // Replaces every loaded scene at the end of this frame (keep-alive objects survive).
  void load_scene(const std::string& name);
  // Loads now, replacing: used at start-up and by tests. Throws LoadError.
  void load_scene_now(const std::string& name);
  // Loads additively and asynchronously; the scene is built at the start of the next frame.
  // A scene that cannot be built makes that frame's step_frame throw LoadError.
  std::shared_ptr<SceneLoad> load_scene_additive(const std::string& name);
  const std::vector<LoadedScene>& loaded_scenes() const { return scenes_; }
  SceneId active_scene() const { return active_scene_; }
  std::string scene_name(SceneId id) const;

  // ---- the loop ------------------------------------------------------------------------
  // One frame of dt seconds of unscaled time.
  void step_frame(float dt = 1.0f / 60.0f);
  void run_frames(int frames, float dt = 1.0f / 60.0f);
  // Stops the main loop after this frame (the quit operation).
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // ---- routines and delayed calls (used by Component) -------------------------------
  void start_routine(Component& host, Routine routine);
  void stop_routines(Component& host);
  void invoke_after(Component& host, float delay_seconds, std::function<void()> fn);
  void cancel_invokes(Component& host);

  // ---- state ---------------------------------------------------------------------------
  // The live scene graph: every object with name, tag, layer, active flag and position,
  // every component with its enabled flag and reflected fields.
  json dump() const;
  // A hash of the dump: same seed and same input must give the same hash.
  uint64_t state_hash() const;
  // Layer names (index = layer number); set from the project file or by tests.
  int layer_index(const std::string& name) const;  // -1 when unknown
  const std::vector<std::string>& layer_names() const { return layers_; }
  void set_layer_names(std::vector<std::string> names) { layers_ = std::move(names); }

  // Internal: called by GameObject and Component.
  void on_activated(GameObject& object);
  void queue_start(Component& component) { unstarted_.push_back(&component); }
  // Every transform change in this world takes a new, larger version number.
  uint64_t next_transform_version() { return ++transform_clock_; }

 private:
  struct ScheduledRoutine {
    Ref<Component> host;
    Routine routine;
    bool cancelled = false;
    bool running = false;
  };
  struct DelayedCall {
    Ref<Component> host;
    double at_time;
    std::function<void()> fn;
    uint64_t seq;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double at_time;
  };

  SceneId new_scene(const std::string& name);
  void build_scene(const Blueprint& blueprint, SceneId scene);
  GameObject* build_node(const BlueprintNode& node, GameObject* parent, SceneId scene, const Blueprint& file,
                         std::unordered_map<std::string, GameObject*>& ids,
                         std::vector<std::pair<GameObject*, const BlueprintNode*>>& built);
  void apply_values(const Blueprint& file, std::unordered_map<std::string, GameObject*>& ids,
                    std::vector<std::pair<GameObject*, const BlueprintNode*>>& built);
  void run_creation(GameObject& root);
  void replace_scenes(const std::string& name);
  void finish_additive_loads();
  void physics_steps();
  void run_start_hooks();
  template <class Fn>
  void for_each_live_component(Fn&& fn);
  void resume(ScheduledRoutine& r);
  std::vector<GameObject*> subtree(GameObject& root) const;
  void run_routines();
  void run_delayed_calls();
  void destroy_pending();
  void retire(Component& component);
  void mark_destroyed(GameObject* object);

  Log log_;  // outlives everything the destructor frees, which may still log
  AssetStore assets_;
  Time time_;
  double physics_accumulator_ = 0;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, std::shared_ptr<void>> services_;

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> order_;  // live objects in creation order
  uint64_t next_object_id_ = 1;
  std::vector<Ref<Component>> unstarted_;  // created, start hook not run yet, in creation order
  std::vector<PendingDestroy> pending_destroy_;
  std::vector<Component*> pending_component_destroy_;

  std::vector<std::unique_ptr<ScheduledRoutine>> routines_;
  std::vector<DelayedCall> delayed_;
  uint64_t delayed_seq_ = 0;

  std::vector<LoadedScene> scenes_;
  SceneId next_scene_id_ = 1;
  SceneId active_scene_ = 0;
  std::string pending_replace_;
  std::vector<std::shared_ptr<SceneLoad>> additive_loads_;
  std::vector<std::string> layers_{"Default"};
  bool quit_requested_ = false;
  bool in_frame_ = false;

  // Lookup answers, valid while their version is the structure version. Components are
  // kept as the T* the lookup asked for, type-erased.
  struct KeptLookup {
    uint64_t version = 0;
    std::vector<void*> found;
  };
  template <class T>
  const std::vector<void*>& components_of_type() const;
  const std::vector<GameObject*>& objects_with_tag(const std::string& tag) const;
  uint64_t structure_version_ = 1;
  mutable std::unordered_map<std::type_index, KeptLookup> kept_by_type_;
  mutable std::unordered_map<std::string, std::pair<uint64_t, std::vector<GameObject*>>> kept_by_tag_;
  uint64_t transform_clock_ = 0;
  World* previous_current_ = nullptr;
};

template <class T>
const std::vector<void*>& World::components_of_type() const {
  KeptLookup& kept = kept_by_type_[std::type_index(typeid(T))];
  if (kept.version != structure_version_) {
    kept.found.clear();
    for (GameObject* o : order_)
      if (!o->destroy_pending() && o->active_in_hierarchy())
        for (T* t : o->get_components<T>()) kept.found.push_back(t);
    kept.version = structure_version_;
  }
  return kept.found;
}

template <class T>
T* World::find_component() const {
  const std::vector<void*>& found = components_of_type<T>();
  return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> World::find_components() const {
  const std::vector<void*>& found = components_of_type<T>();
  std::vector<T*> out;
  out.reserve(found.size());
  for (void* t : found) out.push_back(static_cast<T*>(t));
  return out;
}

// Shorthands for the running world.
inline World& world() { return *World::current(); }
inline Time& time() { return World::current()->time(); }

}  // namespace gc
