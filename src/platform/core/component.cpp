/*
 * Passes a component's questions and requests on to its owning object, its type record and the
 * world, which takes the routines and delayed calls. GameObject::attach sets the owner and type
 * pointers, so these methods cannot be used from a component's constructor.
 */
#include "platform/core/component.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {

// The token is shared and outlives the component, so a holder can still read that it is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::type_name() const { return type_->name; }

void Component::set_enabled(bool on) {
  // Start runs in the next start phase in which the component is enabled (see World).
  enabled_ = on;
}

bool Component::active_and_enabled() const {
  return enabled_ && !owner_->destroy_pending() && owner_->active_in_hierarchy();
}

void Component::start_routine(Routine routine) { world().start_routine(*this, std::move(routine)); }
void Component::stop_routines() { world().stop_routines(*this); }
void Component::cancel_invokes() { world().cancel_invokes(*this); }

void Component::invoke(const std::string& method, float delay_seconds) {
  auto it = type_->methods.find(method);
  if (it == type_->methods.end()) {
    log_warning(type_->name + " has no operation " + method);
    return;
  }
  // The operation is looked up now, so an unknown name is reported at the call and not after the
  // delay.
  MethodFn fn = it->second;
  world().invoke_after(*this, delay_seconds, [this, fn] { fn(*this); });
}

void Component::invoke_after(float delay_seconds, std::function<void()> fn) {
  world().invoke_after(*this, delay_seconds, std::move(fn));
}

}  // namespace gc
