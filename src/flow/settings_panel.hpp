#pragma once
// The settings panel's sliders and screen switches: the sound-effect and music volumes and the
// screen-shake strength move in tenths with their - and + buttons; full screen / windowed and
// the scale mode (whole pixels or fit the window) flip with theirs. Every change is put in
// force at once (mixer, camera, window) and stored. The sound and music switches beside them
// (settings_switches) still mute: a volume is how loud, the switch whether at all.
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class settings_panel : public gc::Component {
 public:
  gc::Ref<gc::Image> soundBar;  // filled to the volume, set in the scene
  gc::Ref<gc::Text> soundValue;
  gc::Ref<gc::Image> musicBar;
  gc::Ref<gc::Text> musicValue;
  gc::Ref<gc::Image> shakeBar;
  gc::Ref<gc::Text> shakeValue;
  gc::Ref<gc::Text> screenLabel;  // "FULL SCREEN" / "WINDOWED"
  gc::Ref<gc::Text> scaleLabel;   // "SCALE: PIXELS" / "SCALE: FIT"

  void on_frame() override;

  void SoundDown();
  void SoundUp();
  void MusicDown();
  void MusicUp();
  void ShakeDown();
  void ShakeUp();
  void ToggleScreen();
  void ToggleScale();

  static void reflect(gc::Fields<settings_panel>& f);

 private:
  void volumes_changed();
  void show_state();
};
