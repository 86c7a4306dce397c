#pragma once
// Sound: one named entry of the sound registry's and the music player's tables, filled in
// the scene. `source` is the channel that last played it, set while the game runs.
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_ref.hpp"
#include "platform/core/engine.hpp"

struct Sound {
  std::string name;
  gc::ClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  gc::Ref<gc::AudioSource> source;

  static void reflect(gc::Fields<Sound>& f) {
    f.field("name", &Sound::name);
    f.field("clip", &Sound::clip);
    f.field("volume", &Sound::volume);
    f.field("pitch", &Sound::pitch);
    f.field("loop", &Sound::loop);
    f.field("source", &Sound::source);
  }

  // Gives a channel this entry's clip and settings, at `channel_volume`.
  void configure(gc::AudioSource& channel, float channel_volume) const {
    channel.clip = clip;
    channel.volume = channel_volume;
    channel.pitch = pitch;
    channel.loop = loop;
  }
};
