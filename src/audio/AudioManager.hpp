#pragma once
// AudioManager: the sound registry. Every sound effect of the game is played by name through
// the one registry that survives scene changes; each play gets a fresh transient "Sound"
// object that removes itself after the clip's length.
#include <string>
#include <vector>

#include "audio/Sound.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class AudioManager : public gc::Component {
 public:
  std::vector<Sound> sounds;
  // The surviving registry of `world` (the running world when not given).
  static AudioManager* instance(const gc::World& world);
  static AudioManager* instance();
  gc::Ref<gc::GameObject> soundChange;  // the switch button's image object
  gc::Color red{1, 0, 0, 1};
  gc::Color orange{1, 0.6f, 0, 1};
  gc::Ref<gc::Text> sound;    // the switch's label
  bool isPlaying = false;     // sound effects on
  gc::Ref<gc::GameObject> g;  // the transient object of the most recent Play

  static void reflect(gc::Fields<AudioManager>& f);
  void on_create() override;

  void Play(const std::string& name);
  void Stop(const std::string& name);
  void PlayMusic(const std::string& name);
  void SoundsVol();

 private:
  Sound* find(const std::string& name);
};
