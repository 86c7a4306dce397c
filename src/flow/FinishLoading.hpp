#pragma once
// The arrival step of a scene entered behind the closed curtain (the hub after a run, the
// tutorial, the first scene): it brings the camera back to the scene's middle from the room
// the run ended in, lifts the avatar's and the weapons' pause at once and hands the curtain's
// opening to loading_anim::WaitToStart, which runs here, so it ends with this scene. Until the
// curtain is open the avatar and the weapons are held (their components switched off, as a
// level holds them until its release), so no input moves or fires them behind it.
// Entered with the curtain open, it does nothing.
#include "flow/loading_anim.hpp"
#include "platform/core/engine.hpp"

class FinishLoading : public gc::Component {
 public:
  gc::Ref<loading_anim> load;  // found on start

  void on_start() override;

  // Switches the avatar's and the weapons' own components off (held) or on again: held, they
  // take no input. A gate holds them when it closes the curtain; a level's release, or the
  // arrival here once the curtain has opened, lets them go.
  static void HoldAvatar(gc::World& world, bool held);

  static void reflect(gc::Fields<FinishLoading>& f) { GC_FIELD(f, load); }

 private:
  gc::Routine ReleaseWhenOpen();
};
