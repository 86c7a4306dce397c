/*
 * Runs the state machine of an animator: each step advances the state time, fires the clip events
 * passed, takes at most one transition and then poses the object. Every state change goes through
 * enter, which counts entries so that update can tell when an event has already changed the state.
 * The controller is taken up lazily by ensure_ready, and parameter values live in an array indexed
 * like the controller's parameter list.
 */
#include "platform/anim/animator.hpp"

#include <cmath>
#include <limits>

#include "platform/core/engine.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(Animator, "Animator");

void Animator::reflect(Fields<Animator>& f) {
  GC_FIELD(f, controller);
  GC_FIELD(f, speed);
  GC_FIELD(f, unscaled_time);
  GC_FIELD(f, state);
}

void Animator::on_create() { ensure_ready(); }

void Animator::on_after_frame() {
  const Time& t = world().time();
  update(unscaled_time ? t.unscaled_delta_time : t.delta_time);
}

// Keys carry a prefix such as "play:" or "state:", so the same name can still warn once for each
// kind of problem.
void Animator::warn_once(const std::string& key, const std::string& line) const {
  if (warned_.insert(key).second) log_warning(line);
}

// The controller named by the field is taken up on first use, so a scene's values (the
// controller and the start state) are all in place whatever order they were read in.
void Animator::ensure_ready() {
  if (ready_) return;
  ready_ = true;
  // Copied first, because start clears the field and then enter overwrites it with the default
  // state's name.
  std::string start_state = state;
  start(controller.controller, {});
  if (active_ && !start_state.empty()) {
    int index = active_->find_state(start_state);
    if (index >= 0)
      enter(index);
    else
      warn_once("state:" + start_state, "Animator on " + game_object().name() + ": no state \"" + start_state +
                                            "\" in controller \"" + active_->name + "\"");
  }
}

// Resets everything tied to the old controller. With a null controller it stops there, leaving no
// values and state index -1. The kept values are matched by name only, so the caller must have
// dropped those whose type differs.
void Animator::start(const AnimController* c, const std::vector<std::pair<std::string, float>>& kept) {
  active_ = c;
  values_.clear();
  state_index_ = -1;
  state.clear();
  if (!active_) return;
  // Keeps values_ parallel to the parameter list, so one index serves both.
  for (const AnimParameter& p : active_->parameters) values_.push_back(p.default_value);
  for (const auto& [name, value] : kept) {
    int i = active_->find_parameter(name);
    if (i >= 0) values_[i] = value;
  }
  enter(active_->default_state);
}

// Expects a valid index into the active controller's states. Entering the current state again
// restarts it from time 0.
void Animator::enter(int state_index) {
  state_index_ = state_index;
  state_time_ = 0;
  // A count, unlike the state index, also changes when an event replays the state already playing.
  ++entries_;
  const AnimState& s = active_->states[state_index];
  state = s.name;
  targets_.assign(s.tracks.size(), Ref<GameObject>());
  // No key has index -1, so stepped tracks are applied on the first pose after entry.
  applied_key_.assign(s.tracks.size(), -1);
  // Targets are looked up once per entry; a child added later is picked up when a state is next
  // entered.
  for (size_t i = 0; i < s.tracks.size(); ++i) targets_[i] = find_target(s.tracks[i].target);
}

// ---- parameters ----------------------------------------------------------------------------

// Readers may be the first to touch the animator (another component's creation hook), so
// they take up the controller too.
int Animator::param_index(const std::string& name, AnimParamType type, const char* op) const {
  const_cast<Animator*>(this)->ensure_ready();
  int i = active_ ? active_->find_parameter(name) : -1;
  if (i >= 0 && active_->parameters[i].type == type) return i;
  std::string kind = type == AnimParamType::boolean ? "bool" : "float";
  std::string owner = active_ ? "controller \"" + active_->name + "\"" : "no controller";
  // The key holds the operation and name but not the type, so set_bool and set_float on the same
  // bad name share one warning.
  warn_once(std::string(op) + ":" + name, "Animator on " + game_object().name() + ": " + op + " of unknown " + kind +
                                              " parameter \"" + name + "\" (" + owner + ")");
  return -1;
}

void Animator::set_bool(const std::string& name, bool value) {
  if (int i = param_index(name, AnimParamType::boolean, "set"); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}

void Animator::set_float(const std::string& name, float value) {
  if (int i = param_index(name, AnimParamType::number, "set"); i >= 0) values_[i] = value;
}

bool Animator::get_bool(const std::string& name) const {
  int i = param_index(name, AnimParamType::boolean, "get");
  return i >= 0 && values_[i] != 0;
}

float Animator::get_float(const std::string& name) const {
  int i = param_index(name, AnimParamType::number, "get");
  return i >= 0 ? values_[i] : 0.0f;
}

bool Animator::has_parameter(const std::string& name) const {
  const_cast<Animator*>(this)->ensure_ready();
  return active_ && active_->find_parameter(name) >= 0;
}

int Animator::parameter_count() const {
  const_cast<Animator*>(this)->ensure_ready();
  return active_ ? static_cast<int>(active_->parameters.size()) : 0;
}

// ---- states and controller -----------------------------------------------------------------

void Animator::play(const std::string& state_name) {
  ensure_ready();
  int index = active_ ? active_->find_state(state_name) : -1;
  if (index < 0) {
    warn_once("play:" + state_name,
              "Animator on " + game_object().name() + ": no state \"" + state_name + "\" to play");
    return;
  }
  enter(index);
}

// Not wrapped for loops: 3 seconds into a 2 second clip gives 1.5. A still pose gives infinity, so
// it meets any finite exit time at once.
float Animator::normalized_time() const {
  if (state_index_ < 0) return 0;
  float d = active_->states[state_index_].duration;
  return d > 0 ? state_time_ / d : std::numeric_limits<float>::infinity();
}

void Animator::set_controller(const AnimControllerRef& ref) {
  ensure_ready();
  std::vector<std::pair<std::string, float>> kept;
  if (active_)
    for (size_t i = 0; i < active_->parameters.size(); ++i) kept.emplace_back(active_->parameters[i].name, values_[i]);
  // Only values whose name and type match carry over.
  if (ref.controller)
    std::erase_if(kept, [&](const auto& kv) {
      int j = ref.controller->find_parameter(kv.first);
      // Entries exist in kept only if there was an active controller, so active_ is not null here.
      int k = active_->find_parameter(kv.first);
      return j < 0 || ref.controller->parameters[j].type != active_->parameters[k].type;
    });
  // The field must end up equal to active_, since update compares the two and swaps again when
  // they differ.
  controller = ref;
  start(ref.controller, kept);
}

void Animator::set_controller(const std::string& name) {
  AnimControllerRef ref;
  ref.name = name;
  ref.controller = world().service<AnimLibrary>().find(world(), name);
  // An empty name that finds nothing goes through without a warning and leaves the animator with
  // no controller.
  if (!ref.controller && !name.empty()) {
    warn_once("controller:" + name,
              "Animator on " + game_object().name() + ": no animation controller \"" + name + "\"");
    return;
  }
  set_controller(ref);
}

// ---- one step ------------------------------------------------------------------------------

bool Animator::condition_holds(const AnimCondition& c) const {
  float v = values_[c.parameter];
  switch (c.op) {
    case AnimCompare::equal:
      return v == c.value;
    case AnimCompare::not_equal:
      return v != c.value;
    case AnimCompare::greater:
      return v > c.value;
    case AnimCompare::less:
      return v < c.value;
  }
  return false;
}

// The first transition in list order that passes wins, and one without conditions needs only its
// source and exit time to fit.
bool Animator::try_transition() {
  for (const AnimTransition& t : active_->transitions) {
    // In state 2, a transition from 2 to 2 may restart it, while one from any state to 2 is
    // skipped; otherwise it would re-enter on every step its conditions held.
    bool from_here = t.from == state_index_ || (t.from < 0 && t.to != state_index_);
    if (!from_here) continue;
    // An exit time of 0.9 on a 2 second clip holds the transition back until 1.8 seconds of state
    // time.
    if (t.exit_time && normalized_time() < *t.exit_time) continue;
    bool all = true;
    for (const AnimCondition& c : t.conditions) all = all && condition_holds(c);
    if (!all) continue;
    enter(t.to);
    return true;
  }
  return false;
}

void Animator::update(float dt) {
  ensure_ready();
  // The field was given another controller directly: take it up as a swap.
  if (controller.controller != active_) set_controller(AnimControllerRef(controller));
  if (!active_ || state_index_ < 0) return;
  float from = state_time_;
  // Both rates multiply: dt 0.02 at animator speed 2 and state speed 0.5 advances 0.02 seconds.
  state_time_ += dt * speed * active_->states[state_index_].speed;
  uint64_t entries = entries_;
  // Fired before the transitions are checked, so a parameter set by an event can trigger one in
  // the same step.
  fire_events(from, state_time_);
  // An event may have played another state or swapped the controller: that choice stands.
  if (entries_ == entries && active_) try_transition();
  // Runs last, so a state just entered shows its pose at time 0 in this step. An inactive object
  // skips only the pose; its time and transitions still advance here.
  if (active_ && game_object().active_in_hierarchy()) apply_pose();
}

}  // namespace gc
