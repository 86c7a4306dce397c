#pragma once
// The pause toggle: the pause binding (Escape, the controller's Start) or the on-screen pause
// button freezes game time (time scale 0) and shows the pause panel with the cursor; the same
// again resumes at time scale 1. It is refused while the loading curtain covers the screen
// (loading_anim::CanPause); a scene without the curtain may always pause. During a run (the
// run timer counting, or the tutorial) the window losing focus or the controller being unplugged pauses too;
// neither coming back resumes.
//
// While paused the avatar and the weapon manager are held too, and on resume each gets back
// the state it had before the pause: a dead avatar or one held by a dialogue stays held, and
// the weapon manager is let go only after the frame, so the click on the resume control does
// not also fire a shot.
//
// The panel also shows the run's seed (`seedLabel`), which --seed takes back to play the
// same dungeon again.
//
// In touch play the on-screen pause button (`touchButton`) stands aside while a stand's screen
// (the shop, the skill board, the gramophone shelf) is open: it would sit on the screen's frame,
// and the screen has its own CLOSE.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class player;

class PauseButton : public gc::Component {
 public:
  gc::Ref<gc::GameObject> pause;  // the pause panel, set in the scene
  bool isPaused = false;
  gc::Ref<player> p;                    // found on start by the tag "Player"
  gc::Ref<gc::Text> seedLabel;          // "SEED N" while paused; set in the scene
  gc::Ref<gc::GameObject> touchButton;  // the on-screen pause button (touch play); set in the scene

  void on_start() override;
  void on_frame() override;
  void on_after_frame() override;

  void pauseGame();

  static void reflect(gc::Fields<PauseButton>& f);

 private:
  bool runInProgress();
  bool standScreenOpen();
  bool avatarHeldBefore_ = false;
  bool gunsHeldBefore_ = false;
  bool releaseGunsAfterFrame_ = false;
};
