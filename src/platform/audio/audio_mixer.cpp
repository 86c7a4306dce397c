/*
 * Keeps the list of playing voices and moves them through their clips, either producing sound
 * (mix) or by elapsed time alone (advance). Both first drop voices that stopped or have no clip,
 * so the code after can use v->clip unchecked, and drop again at the end to let go of those that
 * just finished. Positions are fractional clip frames, and rate_ratio gives the clip frames per
 * output frame.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace gc {

void AudioMixer::start(const std::shared_ptr<Voice>& voice) {
  voice->position = 0;
  voice->playing = voice->clip && voice->clip->frames() > 0;
  // A voice restarted while still listed must not be added again, or it would be mixed twice and
  // move at double speed.
  if (voice->playing && std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) voices_.push_back(voice);
}

double AudioMixer::rate_ratio(const Voice& v, int output_rate) {
  // A negative pitch would play backwards; the game never asks for it, so it holds still.
  return static_cast<double>(v.clip->sample_rate()) / output_rate * std::max(0.0f, v.pitch);
}

void AudioMixer::drop_finished() {
  std::vector<std::shared_ptr<AudioClip>> left;
  std::erase_if(voices_, [&](const std::shared_ptr<Voice>& v) {
    if (v->playing && v->clip) return false;
    // Released only after the erase, since another voice may still play the same clip.
    if (v->clip && v->clip->releasable()) left.push_back(v->clip);
    return true;
  });
  // A long loop nobody plays any more gives its samples back; it renders again when played.
  for (const auto& clip : left)
    if (std::none_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v->clip == clip; })) clip->release();
}

void AudioMixer::advance(double seconds) {
  drop_finished();
  for (const auto& v : voices_) {
    const double frames = static_cast<double>(v->clip->frames());
    // Half a second of a 44100 Hz clip at pitch 2 moves 0.5 * 44100 * 2 = 44100 frames, whatever
    // the output rate.
    v->position += seconds * rate_ * rate_ratio(*v, rate_);
    if (v->position < frames) continue;
    if (v->loop) {
      // Keeps the overshoot, even past several laps: 250 in a loop of 100 frames becomes 50.
      v->position = std::fmod(v->position, frames);
    } else {
      v->playing = false;
      v->position = 0;
    }
  }
  drop_finished();
}

void AudioMixer::mix_voice(Voice& v, float* acc, size_t frames) const {
  AudioClip& clip = *v.clip;
  const size_t length = clip.frames();
  const double step = rate_ratio(v, rate_);
  const float volume = std::clamp(v.volume, 0.0f, 1.0f) * bus_volume(v.bus);
  // Renders what this block will read (plus the next sample, for interpolation); a loop that
  // wraps reads its start, which was rendered first.
  const size_t needed = static_cast<size_t>(v.position + step * static_cast<double>(frames)) + 2;
  const float* samples = clip.samples_until(needed);
  double pos = v.position;
  for (size_t i = 0; i < frames; ++i) {
    if (pos >= static_cast<double>(length)) {
      if (!v.loop) {
        v.playing = false;
        pos = 0;
        break;
      }
      pos = std::fmod(pos, static_cast<double>(length));
    }
    const size_t at = static_cast<size_t>(pos);
    const double frac = pos - static_cast<double>(at);
    size_t next = at + 1;
    // After the last sample a loop blends into its first one, a one-shot into silence.
    const float b = next < length ? samples[next] : (v.loop ? samples[0] : 0.0f);
    acc[i] += volume * static_cast<float>(samples[at] + (b - samples[at]) * frac);
    pos += step;
  }
  if (v.playing)
    v.position = pos;
  else
    v.position = 0;
}

void AudioMixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  drop_finished();
  for (const auto& v : voices_) mix_voice(*v, out, frames);
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  drop_finished();
}

void AudioMixer::set_bus_volume(AudioBus bus, float volume) {
  // clamp would let a NaN through, so a volume that is not finite becomes full volume.
  bus_volume_[static_cast<size_t>(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

size_t AudioMixer::playing_voices() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v->playing; }));
}

}  // namespace gc
