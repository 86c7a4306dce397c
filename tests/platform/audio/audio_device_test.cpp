// The audio system with a sound device (SDL's dummy driver, which plays into nothing).
#include "platform/audio/audio_system.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"

namespace gc {
namespace {

TEST(AudioDevice, TheMixerFeedsTheDeviceAheadOfTheSpeaker) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  World world;
  install_audio(world, false);
  AudioSystem* system = world.system<AudioSystem>();
  ASSERT_TRUE(system);
  ASSERT_TRUE(system->has_device());
  auto* source = world.create_object("speaker")->add_component<AudioSource>();
  source->clip.clip =
      std::make_shared<AudioClip>("tone", audio_sample_rate, std::vector<float>(audio_sample_rate, 0.1f));
  source->play();
  world.step_frame();
  // The first frame queues a few frames' worth of sound: playback is that far in.
  EXPECT_GT(source->time(), 1.0 / 60);
  EXPECT_LT(source->time(), 0.2);
  EXPECT_TRUE(source->is_playing());
}

TEST(AudioDevice, WithoutADeviceTheGameGoesOnSilently) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  {
    World world;
    install_audio(world, false);
    EXPECT_FALSE(world.system<AudioSystem>()->has_device());
    auto* source = world.create_object("speaker")->add_component<AudioSource>();
    source->clip.clip = std::make_shared<AudioClip>("tone", 1000, std::vector<float>(100, 0.1f));
    source->play();
    world.run_frames(5);  // 0.083 s: the 0.1 s clip still plays, advanced by frame time
    EXPECT_TRUE(source->is_playing());
    world.run_frames(2);
    EXPECT_FALSE(source->is_playing());
  }
  EXPECT_EQ(log.count("no sound device"), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace gc
