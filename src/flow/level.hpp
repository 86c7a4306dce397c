#pragma once
// A gate's door: it swings open (the animator's "isOpened") while the avatar stands in the
// gate's trigger area and shuts when it leaves.
#include "platform/core/engine.hpp"

namespace gc {
class Animator;
}

class level : public gc::Component {
 public:
  gc::Ref<gc::Animator> anim;  // the door's animator; set in the scene

  void on_trigger_begin(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  static void reflect(gc::Fields<level>& f) { GC_FIELD(f, anim); }
};
