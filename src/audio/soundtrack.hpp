#pragma once
// soundtrack: a scene's music player. It loops randomly drawn background tracks (entries 0
// to 6); PlayAttackSound plays the attack track (entry 8) over them, asked for by every enemy
// in every step of its chase. Entry 7 is never played.
#include <vector>

#include "audio/Sound.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class soundtrack : public gc::Component {
 public:
  std::vector<Sound> tracks;
  bool isEnable = true;        // the background loop may pick tracks
  gc::Ref<gc::AudioSource> s;  // background channel
  gc::Ref<gc::AudioSource> a;  // attack channel
  bool isPlaying = false;      // the music switch's state
  gc::Ref<gc::GameObject> soundChange;
  gc::Color red{1, 0, 0, 1};
  gc::Color orange{1, 0.6f, 0, 1};
  gc::Ref<gc::Text> sound;

  static void reflect(gc::Fields<soundtrack>& f);
  void on_create() override;
  void on_start() override;
  void on_frame() override;

  void SoundsVol();
  void PlayAttackSound();
  void GetRandomClip();

 private:
  bool has_track(size_t index);
  bool warned_short_table_ = false;
};
