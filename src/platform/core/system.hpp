#pragma once
// A world system: an engine service that takes part in the frame (physics, input, UI,
// animation, audio, rendering). Systems run in the order they were added to the world.
#include <string>

namespace gc {

class GameObject;
class Component;

class System {
 public:
  virtual ~System() = default;
  virtual const char* name() const = 0;
  // Start of a frame, before the physics steps (input polling, UI clicks).
  virtual void frame_begin() {}
  // One fixed physics step of dt seconds, after the physics-step hooks: simulate, then
  // deliver trigger and contact hooks.
  virtual void physics_step(float dt) {}
  // After the after-frame hooks (animation, audio mixing).
  virtual void frame_end() {}
  // Draw the frame.
  virtual void render() {}
  // An object or component is about to be freed (end of frame).
  virtual void object_destroyed(GameObject&) {}
  virtual void component_destroyed(Component&) {}
};

}  // namespace gc
