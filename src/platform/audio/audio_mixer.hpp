#pragma once
// The software mixer: every playing voice summed into one float stream at the output rate,
// each resampled by its pitch (pitch 2 plays twice as fast and an octave higher), scaled by
// its volume, the sum clamped to [-1, 1]. With no sound device the mixer only advances the
// voices by the frame time, so that playing and clip ends behave the same as with one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace gc {

// Which of the player's two loudness settings a voice answers to.
enum class AudioBus : uint8_t { effects, music };

// One channel's playback state, shared by its AudioSource and the mixer.
struct Voice {
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  AudioBus bus = AudioBus::effects;
  bool playing = false;
  double position = 0;  // in frames of the clip
};

class AudioMixer {
 public:
  explicit AudioMixer(int output_rate = audio_sample_rate) : rate_(output_rate) {}
  int output_rate() const { return rate_; }

  // Starts a voice from the top of its clip (again, when it already plays).
  void start(const std::shared_ptr<Voice>& voice);
  // Moves every voice on by `seconds` without producing sound (the silent device).
  void advance(double seconds);
  // Writes `frames` mono samples and moves every voice on by as much.
  void mix(float* out, size_t frames);
  // Voices still playing.
  size_t playing_voices() const;
  // The player's volume of a bus (0..1), over every voice of it, playing or still to come.
  void set_bus_volume(AudioBus bus, float volume);
  float bus_volume(AudioBus bus) const { return bus_volume_[static_cast<size_t>(bus)]; }

 private:
  void drop_finished();
  static double rate_ratio(const Voice& v, int output_rate);
  void mix_voice(Voice& v, float* acc, size_t frames) const;
  int rate_;
  std::vector<std::shared_ptr<Voice>> voices_;
  float bus_volume_[2] = {1, 1};
};

}  // namespace gc
