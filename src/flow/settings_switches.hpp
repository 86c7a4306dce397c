#pragma once
// The settings panel's sound and music switches. The panel lives with the interface for the
// whole game, while the sound registry comes from its own file and each scene brings its own
// music player, so the scenes cannot bind the buttons to them: this component does. Each
// frame while the panel is up it hands the registry and the scene's music player its button
// and label (their switches paint them from then on) and shows their state; a press goes to
// their own switch, which flips the state and stores it. Without a music player in the scene
// the music switch flips the stored state that the next player starts from.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class settings_switches : public gc::Component {
 public:
  gc::Ref<gc::GameObject> soundButton;  // the sound switch's button
  gc::Ref<gc::Text> soundLabel;
  gc::Ref<gc::GameObject> musicButton;  // the music switch's button
  gc::Ref<gc::Text> musicLabel;
  gc::Color red{0.75f, 0.22f, 0.17f, 1};  // off, when no registry or player gives its own
  gc::Color orange{0.9f, 0.49f, 0.13f, 1};

  void on_frame() override;
  void ToggleSounds();
  void ToggleMusic();

  static void reflect(gc::Fields<settings_switches>& f);

 private:
  void show_state();
};
