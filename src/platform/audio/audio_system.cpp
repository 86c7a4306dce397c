/*
 * Joins the mixer to an SDL audio device used in queue mode, with no callback. At the end of a
 * frame it tops the queue up to a target length, and the voices move by the samples mixed; without
 * a device they move by the frame's time. A device that fails to open is logged and leaves device_
 * at 0, which selects the silent path.
 */
#include "platform/audio/audio_system.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace gc {
namespace {
// Queued sound ahead of the speaker: enough to ride out a slow frame, short enough that a
// shot is heard with its flash.
constexpr size_t min_queue_frames = 2048;
constexpr size_t max_queue_frames = 8192;
}  // namespace

AudioSystem::AudioSystem(World& world, bool headless) : world_(world) {
  if (!headless) open_device();
}

AudioSystem::~AudioSystem() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_warning(std::string("audio: no sound device (") + SDL_GetError() + "), the game goes on silent");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = world_.service<AudioMixer>().output_rate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // The last 0 allows no format changes, so SDL converts for the hardware and the mixer's rate and
  // mono floats stay valid.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    log_warning(std::string("audio: no sound device (") + SDL_GetError() + "), the game goes on silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens a device paused; queued sound would not play without this.
  SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::feed_device() {
  AudioMixer& mixer = world_.service<AudioMixer>();
  const size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  // Three frames' worth: 1/60 s at 44100 Hz gives 2205 samples, just over the minimum, while a 0.1
  // s frame asks for 13230 and is cut to 8192.
  const size_t frame_need = static_cast<size_t>(3.0 * world_.time().unscaled_delta_time * mixer.output_rate());
  const size_t target = std::clamp(frame_need, min_queue_frames, max_queue_frames);
  if (queued >= target) return;
  block_.resize(target - queued);
  mixer.mix(block_.data(), block_.size());
  SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(block_.size() * sizeof(float)));
}

void AudioSystem::frame_end() {
  if (device_)
    feed_device();
  else
    world_.service<AudioMixer>().advance(world_.time().unscaled_delta_time);
}

void install_audio(World& world, bool headless) {
  world.service<ClipLibrary>().set_store(&world.assets());
  world.service<AudioMixer>();
  world.add_system<AudioSystem>(world, headless);
}

}  // namespace gc
