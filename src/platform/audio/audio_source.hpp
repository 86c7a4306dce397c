#pragma once
// AudioSource: one audio channel on a scene object, with its clip, volume (0..1), pitch
// (playback rate: 2 is an octave up and twice as fast) and loop flag. Changes of volume,
// pitch and loop reach a playing channel at the end of the frame.
#include <memory>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/clip_ref.hpp"
#include "platform/core/component.hpp"
#include "platform/core/reflection.hpp"

namespace gc {

class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool play_on_start = false;  // starts by itself before its first frame
  bool music = false;          // answers to the music volume, not the sound-effects one

  ~AudioSource() override;
  static void reflect(Fields<AudioSource>& f);

  // Plays the clip from its start (again, when it already plays); without a clip, nothing.
  void play();
  void stop();
  bool is_playing() const { return voice_->playing; }
  // Seconds into the clip.
  double time() const;

  void on_start() override;
  void on_after_frame() override { sync(); }
  void on_destroy() override { stop(); }

 private:
  void sync();
  std::shared_ptr<Voice> voice_ = std::make_shared<Voice>();
};

}  // namespace gc
