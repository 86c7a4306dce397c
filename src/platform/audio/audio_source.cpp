/*
 * Drives one Voice shared with the mixer: the component writes settings and the stop flag into it,
 * and the mixer moves its position. play() copies the fields, sets the clip and hands the voice
 * over; from then on sync() refreshes the settings after the frame. A changed clip field is heard
 * only at the next play().
 */
#include "platform/audio/audio_source.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/world.hpp"

namespace gc {

GC_REGISTER_COMPONENT_AS(AudioSource, "AudioSource");

void AudioSource::reflect(Fields<AudioSource>& f) {
  GC_FIELD(f, clip);
  GC_FIELD(f, volume);
  GC_FIELD(f, pitch);
  GC_FIELD(f, loop);
  GC_FIELD(f, play_on_start);
  GC_FIELD(f, music);
  GC_METHOD(f, play);
  GC_METHOD(f, stop);
}

// The mixer may outlive this channel by a frame; it drops voices that stopped.
AudioSource::~AudioSource() { voice_->playing = false; }

void AudioSource::sync() {
  voice_->volume = volume;
  voice_->pitch = pitch;
  voice_->loop = loop;
  voice_->bus = music ? AudioBus::music : AudioBus::effects;
}

void AudioSource::play() {
  sync();
  voice_->clip = clip.clip;
  world().service<AudioMixer>().start(voice_);
}

void AudioSource::stop() {
  voice_->playing = false;
  voice_->position = 0;
}

// The position counts clip frames, so pitch needs no correction: frame 22050 of a 44100 Hz clip is
// 0.5.
double AudioSource::time() const {
  if (!voice_->clip || voice_->clip->sample_rate() <= 0) return 0;
  return voice_->position / voice_->clip->sample_rate();
}

void AudioSource::on_start() {
  if (play_on_start) play();
}

}  // namespace gc
