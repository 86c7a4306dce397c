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
    GC_FIELD(f, name);
    GC_FIELD(f, clip);
    GC_FIELD(f, volume);
    GC_FIELD(f, pitch);
    GC_FIELD(f, loop);
    GC_FIELD(f, source);
  }

  // Gives a channel this entry's clip and settings, at `channel_volume`.
  void configure(gc::AudioSource& channel, float channel_volume) const {
    channel.clip = clip;
    channel.volume = channel_volume;
    channel.pitch = pitch;
    channel.loop = loop;
  }
};
