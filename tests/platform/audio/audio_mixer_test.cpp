// The software mixer: pitch as playback rate, volume, clamping, loops and the silent advance.
#include "platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

namespace gc {
namespace {

// A clip of n samples whose sample i is i / n: reading it shows where playback is.
std::shared_ptr<AudioClip> ramp(size_t n, int rate = 1000) {
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i) / static_cast<float>(n);
  return std::make_shared<AudioClip>("ramp", rate, std::move(s));
}
std::shared_ptr<AudioClip> constant(size_t n, float value, int rate = 1000) {
  return std::make_shared<AudioClip>("dc", rate, std::vector<float>(n, value));
}
std::shared_ptr<Voice> voice(std::shared_ptr<AudioClip> clip, float pitch = 1, float volume = 1, bool loop = false) {
  auto v = std::make_shared<Voice>();
  v->clip = std::move(clip);
  v->pitch = pitch;
  v->volume = volume;
  v->loop = loop;
  return v;
}

TEST(Mixer, PitchIsThePlaybackRate) {
  struct Case {
    float pitch;
    float sample_4;
  };  // output sample 4 reads clip position 4 * pitch
  const Case cases[] = {{1.0f, 4.0f / 100}, {2.0f, 8.0f / 100}, {0.5f, 2.0f / 100}};
  for (const Case& c : cases) {
    AudioMixer mixer(1000);
    auto v = voice(ramp(100), c.pitch);
    mixer.start(v);
    std::vector<float> out(8);
    mixer.mix(out.data(), out.size());
    EXPECT_NEAR(out[4], c.sample_4, 1e-6) << "pitch " << c.pitch;
    EXPECT_NEAR(v->position, 8 * c.pitch, 1e-9);
  }
}

TEST(Mixer, ClipRateIsResampledToTheOutputRate) {
  AudioMixer mixer(2000);
  auto v = voice(ramp(100, 1000));  // a 1000 Hz clip on a 2000 Hz output moves half a sample a frame
  mixer.start(v);
  std::vector<float> out(4);
  mixer.mix(out.data(), out.size());
  EXPECT_NEAR(out[3], 1.5f / 100, 1e-6);
}

TEST(Mixer, PitchShortensTheClip) {
  struct Case {
    float pitch;
    double playing_until;
  };
  const Case cases[] = {{1.0f, 1.0}, {2.0f, 0.5}, {0.5f, 2.0}};
  for (const Case& c : cases) {
    AudioMixer mixer(1000);
    auto v = voice(ramp(1000), c.pitch);  // one second at pitch 1
    mixer.start(v);
    mixer.advance(c.playing_until - 0.01);
    EXPECT_TRUE(v->playing) << c.pitch;
    mixer.advance(0.02);
    EXPECT_FALSE(v->playing) << c.pitch;
  }
}

TEST(Mixer, VoicesAddUpAndTheSumIsClamped) {
  AudioMixer mixer(1000);
  auto a = voice(constant(10, 0.7f), 1, 0.5f);
  auto b = voice(constant(10, 0.2f));
  mixer.start(a);
  mixer.start(b);
  std::vector<float> out(4);
  mixer.mix(out.data(), out.size());
  EXPECT_NEAR(out[0], 0.55f, 1e-6);
  a->volume = 1;
  auto c = voice(constant(10, 0.9f));
  mixer.start(c);
  mixer.mix(out.data(), out.size());
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 0.7 + 0.2 + 0.9 clamped
  auto d = voice(constant(10, -0.9f)), e = voice(constant(10, -0.9f));
  a->playing = b->playing = c->playing = false;
  mixer.start(d);
  mixer.start(e);
  mixer.mix(out.data(), out.size());
  EXPECT_FLOAT_EQ(out[0], -1.0f);
}

TEST(Mixer, AFinishedClipStopsAndALoopWraps) {
  AudioMixer mixer(1000);
  auto once = voice(constant(5, 0.5f));
  auto looping = voice(ramp(5), 1, 1, true);
  mixer.start(once);
  mixer.start(looping);
  std::vector<float> out(8);
  mixer.mix(out.data(), out.size());
  EXPECT_FALSE(once->playing);
  EXPECT_TRUE(looping->playing);
  EXPECT_NEAR(out[6], 0.5f + 1.0f / 5 - 0.5f, 1e-6);  // only the loop, back at its sample 1
  EXPECT_NEAR(looping->position, 3.0, 1e-9);
  EXPECT_EQ(mixer.playing_voices(), 1u);
}

TEST(Mixer, StoppedVoicesLeaveAndRestartFromTheTop) {
  AudioMixer mixer(1000);
  auto v = voice(ramp(100));
  mixer.start(v);
  mixer.advance(0.05);
  EXPECT_NEAR(v->position, 50, 1e-9);
  mixer.start(v);  // playing again starts over
  EXPECT_EQ(v->position, 0);
  v->playing = false;
  mixer.advance(0.01);
  EXPECT_EQ(mixer.playing_voices(), 0u);
  EXPECT_EQ(v->position, 0);
}

TEST(Mixer, AVoiceWithoutClipNeverPlays) {
  AudioMixer mixer(1000);
  auto v = voice(nullptr);
  mixer.start(v);
  EXPECT_FALSE(v->playing);
  auto empty = voice(constant(0, 0));
  mixer.start(empty);
  EXPECT_FALSE(empty->playing);
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

// A long clip that counts how often it had to start rendering from the top.
struct CountingRenderer : ClipRenderer {
  explicit CountingRenderer(int* starts) { ++*starts; }
  void render_until(std::vector<float>& buffer, size_t frame) override {
    for (size_t i = 0; i < frame; ++i) buffer[i] = 0.25f;
  }
};

TEST(Mixer, ALoopNobodyPlaysGivesBackItsSamples) {
  int starts = 0;
  auto clip = std::make_shared<AudioClip>("long", 1000, 100000,
                                          [&starts] { return std::make_unique<CountingRenderer>(&starts); });
  AudioMixer mixer(1000);
  auto a = voice(clip), b = voice(clip);
  mixer.start(a);
  mixer.start(b);
  std::vector<float> out(10);
  mixer.mix(out.data(), out.size());
  EXPECT_GT(clip->rendered_frames(), 0u);
  a->playing = false;
  mixer.mix(out.data(), out.size());
  EXPECT_GT(clip->rendered_frames(), 0u);  // b still plays it
  b->playing = false;
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(clip->rendered_frames(), 0u);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(clip->frames(), 100000u);
  mixer.start(a);
  mixer.mix(out.data(), out.size());
  EXPECT_FLOAT_EQ(out[5], 0.25f);  // rendered again from the top
  EXPECT_EQ(starts, 2);            // by the renderer made when it was let go
}

// The player's two volumes: each scales only the voices of its bus, voices already playing
// included, and a muted bus leaves the other as loud as before.
TEST(Mixer, BusVolumesScaleOnlyTheirOwnVoices) {
  struct Case {
    float effects, music;
  };
  const Case cases[] = {{1, 1}, {0.5f, 1}, {1, 0.3f}, {0, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", music " << c.music);
    AudioMixer mixer(1000);
    auto shot = voice(constant(100, 0.25f));
    auto song = voice(constant(100, 0.5f));
    song->bus = AudioBus::music;
    std::vector<float> out(4);
    mixer.start(shot);
    mixer.set_bus_volume(AudioBus::effects, c.effects);  // set while it plays
    mixer.mix(out.data(), out.size());
    EXPECT_NEAR(out[2], 0.25f * c.effects, 1e-6);
    mixer.start(song);
    mixer.set_bus_volume(AudioBus::music, c.music);
    mixer.mix(out.data(), out.size());
    EXPECT_NEAR(out[2], 0.25f * c.effects + 0.5f * c.music, 1e-6);
  }
}

}  // namespace
}  // namespace gc
