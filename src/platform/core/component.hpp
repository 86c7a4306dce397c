#pragma once
// Component: a piece of behaviour or data on a scene object. The world calls the hooks below;
// a component overrides the ones it needs. Gameplay classes keep their own names; the hooks
// are the engine's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/contact.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace gc {

class GameObject;
class Transform;
class World;
struct ComponentType;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // ---- hooks ---------------------------------------------------------------------------
  // Creation: once, when the object is instantiated and active in the hierarchy (or, for an
  // object created inactive, when it first becomes active). Runs even if the component is
  // disabled. Every object of the same scene or template instantiation exists by then and
  // has its fields set.
  virtual void on_create() {}
  // Start: once, before the first frame hook, in the first frame in which the component is
  // enabled and its object active. A component enabled later gets it in the next frame.
  virtual void on_start() {}
  // Frame: every frame while enabled and active.
  virtual void on_frame() {}
  // Physics step: at the fixed rate (0.02 s of scaled time) while enabled and active; zero or
  // more times per frame, before the frame hooks.
  virtual void on_physics_step() {}
  // After frame: every frame after all frame hooks and due routines, while enabled and active.
  virtual void on_after_frame() {}
  // Contact hooks, delivered after each physics step whatever the enabled flag (as long as
  // the object is active). Trigger contacts involve a trigger collider on either side.
  virtual void on_trigger_begin(const Contact&) {}
  virtual void on_trigger_persist(const Contact&) {}
  virtual void on_trigger_end(const Contact&) {}
  virtual void on_solid_begin(const Contact&) {}
  virtual void on_solid_persist(const Contact&) {}
  // Destruction: right before the component is freed (end of frame, or world teardown).
  virtual void on_destroy() {}

  // ---- state ---------------------------------------------------------------------------
  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool active_and_enabled() const;
  bool started() const { return started_; }
  const ComponentType& type() const { return *type_; }
  const std::string& type_name() const;
  const std::shared_ptr<LifeToken>& life_token() const { return life_; }

  // ---- conveniences ------------------------------------------------------------------
  template <class T>
  T* get_component() const;
  // Runs the routine up to its first wait now; it then resumes in the frame order.
  void start_routine(Routine routine);
  // Ends every routine this component started.
  void stop_routines();
  // Calls one of this component's named operations (declared in its reflection) after a
  // delay of scaled seconds. Unknown names log a warning and do nothing.
  void invoke(const std::string& method, float delay_seconds);
  // Calls fn after a delay of scaled seconds, unless the host object is gone or inactive.
  void invoke_after(float delay_seconds, std::function<void()> fn);
  void cancel_invokes();

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
};

}  // namespace gc
