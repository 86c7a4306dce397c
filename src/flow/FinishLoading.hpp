#pragma once
// The arrival step of a scene entered behind the closed curtain (the hub after a run, the
// tutorial, the first scene): it brings the camera back to the scene's middle from the room
// the run ended in, lets the avatar and the weapons go at once and hands the curtain's opening
// to loading_anim::WaitToStart, which runs here, so it ends with this scene.
// Entered with the curtain open, it does nothing.
#include "flow/loading_anim.hpp"
#include "platform/core/engine.hpp"

class FinishLoading : public gc::Component {
 public:
  gc::Ref<loading_anim> load;  // found on start

  void on_start() override;

  static void reflect(gc::Fields<FinishLoading>& f) { GC_FIELD(f, load); }
};
