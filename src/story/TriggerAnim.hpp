#pragma once
// An area that plays an animation state whenever the player walks into it (a sign that
// waves, a floor mark that lights up).
#include <string>

#include "platform/core/engine.hpp"

namespace gc {
class Animator;
}

class TriggerAnim : public gc::Component {
 public:
  gc::Ref<gc::Animator> animator;  // set in the scene
  std::string animName;            // the state to play, set in the scene

  void on_trigger_begin(const gc::Contact& contact) override;

  static void reflect(gc::Fields<TriggerAnim>& f);
};
