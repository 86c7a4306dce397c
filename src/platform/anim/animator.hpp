#pragma once
// Animator: plays an animation controller on its object. Parameters steer the transitions
// between states; each state's clip poses the object and its children every frame (after the
// frame hooks, in scaled time unless `unscaled_time` is set).
//
//   Scene:  {"type": "Animator", "controller": "player"}
//   Code:   animator->set_float("move", 1);  animator->play("ChapterOpen");
#include <set>
#include <string>
#include <vector>

#include "platform/anim/anim_library.hpp"
#include "platform/core/component.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class Animator : public Component {
 public:
  AnimControllerRef controller;  // the controller asset
  float speed = 1;               // playback rate of every state
  bool unscaled_time = false;    // keep animating while the game is paused
  std::string state;             // the current state; set in a scene, the state to start in

  static void reflect(Fields<Animator>& f);

  void on_create() override;
  void on_after_frame() override;

  // ---- parameters (an unknown name or a wrong type logs one warning and is ignored) ------
  void set_bool(const std::string& name, bool value);
  void set_float(const std::string& name, float value);
  bool get_bool(const std::string& name) const;
  float get_float(const std::string& name) const;
  bool has_parameter(const std::string& name) const;
  int parameter_count() const;

  // ---- states ------------------------------------------------------------------------------
  // Switches to the state at once, from its start (an unknown state logs one warning).
  void play(const std::string& state_name);
  const std::string& current_state() const { return state; }
  bool is_in_state(const std::string& state_name) const { return state == state_name; }
  // Seconds spent in the current state, and that over the state's duration.
  float state_time() const { return state_time_; }
  float normalized_time() const;

  // ---- controller --------------------------------------------------------------------------
  // Swaps the controller: the new one starts in its default state; parameters of the same
  // name and type keep their values. An unknown name logs a warning and keeps the old one.
  void set_controller(const std::string& name);
  void set_controller(const AnimControllerRef& ref);
  const AnimController* controller_asset() const { return active_; }

  // Advances by dt seconds: events, transitions, then the pose. The after-frame hook calls it.
  void update(float dt);

 private:
  void ensure_ready();
  void start(const AnimController* c, const std::vector<std::pair<std::string, float>>& kept);
  void enter(int state_index);
  int param_index(const std::string& name, AnimParamType type, const char* op) const;
  void warn_once(const std::string& key, const std::string& line) const;
  bool condition_holds(const AnimCondition& c) const;
  bool try_transition();
  void fire_events(float from, float to);
  void call_event(const AnimEvent& e);
  void apply_pose();
  GameObject* track_target(size_t track);
  GameObject* find_target(const std::string& path);

  const AnimController* active_ = nullptr;
  bool ready_ = false;
  std::vector<float> values_;
  int state_index_ = -1;
  float state_time_ = 0;
  uint64_t entries_ = 0;                  // state entries so far, to notice a play() from an event
  std::vector<Ref<GameObject>> targets_;  // per track of the current state
  std::vector<int> applied_key_;          // stepped tracks: key shown (-1 = none yet)
  mutable std::set<std::string> warned_;
};

}  // namespace gc
