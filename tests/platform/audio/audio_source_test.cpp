// Channels in a headless world: playing time, clip lookup by name and bad sound files.
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/engine.hpp"

namespace gc {
namespace {

// Plays sounds on channels in a world without a sound device, where the stepped frames move
// playback on. The fixture points the assets at its own folder, then installs the audio system.
// The playback tests put a clip built in memory on a channel and count frames until it ends. The
// others go through the clip library and the field codec, checking lookup by name, unknown names,
// malformed files and reflection.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/platform/audio/fixtures"});
    install_audio(world, true);
  }
  AudioSource* source_with(std::shared_ptr<AudioClip> clip) {
    auto* s = world.create_object("speaker")->add_component<AudioSource>();
    // The name is read before the clip is moved from; the other way round, clip would be null
    // here.
    s->clip.name = clip->name();
    s->clip.clip = std::move(clip);
    return s;
  }
  World world;
};

std::shared_ptr<AudioClip> silence(double seconds) {
  // At 1000 samples a second, 0.5 s gives 500 samples.
  return std::make_shared<AudioClip>("quiet", 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

TEST_F(AudioSourceTest, HeadlessPlaybackLastsTheClipLength) {
  AudioSource* s = source_with(silence(0.5));  // 30 frames of 1/60 s
  s->play();
  EXPECT_TRUE(s->is_playing());
  // 29 frames reach 0.483 s of the 0.5 s clip. Two more reach 0.517 s, a frame past the exact end,
  // so rounding cannot decide the result.
  world.run_frames(29);
  EXPECT_TRUE(s->is_playing());
  EXPECT_NEAR(s->time(), 29.0 / 60, 1e-3);
  world.run_frames(2);
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PitchAndLoopReachAPlayingChannel) {
  AudioSource* s = source_with(silence(0.5));
  s->play();
  s->pitch = 2;  // from the end of this frame on, twice as fast
  // At double rate 14 frames cover at most 0.467 s of the clip. Two more pass its end even if the
  // first frame ran at normal rate: 1/60 + 15/30 = 0.517 s.
  world.run_frames(14);
  EXPECT_TRUE(s->is_playing());
  world.run_frames(2);
  EXPECT_FALSE(s->is_playing());
  s->loop = true;
  s->play();
  // Two seconds at pitch 2 go through the half-second clip about eight times.
  world.run_frames(120);
  EXPECT_TRUE(s->is_playing());
  s->stop();
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotStopSounds) {
  AudioSource* s = source_with(silence(0.5));
  s->play();
  world.time().time_scale = 0;
  // 31 frames are 0.517 s of real frame time, so the clip ends although game time stands still.
  world.run_frames(31);
  EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PlayOnStartAndDestroyedChannels) {
  AudioSource* s = source_with(silence(1));
  s->play_on_start = true;
  world.step_frame();
  EXPECT_TRUE(s->is_playing());
  world.destroy(&s->game_object());
  world.step_frame();
  // The clip lasts a second and only two frames have run, so no voice left means that destroying
  // the object ended it.
  EXPECT_EQ(world.service<AudioMixer>().playing_voices(), 0u);
}

TEST_F(AudioSourceTest, ClipsAreFoundByName) {
  ClipLibrary& lib = world.service<ClipLibrary>();
  auto beep = lib.get("beep");
  ASSERT_TRUE(beep);
  EXPECT_NEAR(beep->length(), 0.01 + 0.04 + 0.1 + 0.1, 1e-3);
  EXPECT_EQ(beep->rendered_frames(), 0u);  // made when first heard
  // Compares pointers: a second lookup gives the same clip object, not an equal copy.
  EXPECT_EQ(lib.get("beep"), beep);
  auto song = lib.get("music/tiny_loop");
  ASSERT_TRUE(song);
  EXPECT_NEAR(song->length(), 4.0, 1e-6);  // 16 steps of a quarter second
  auto names = lib.names_on_disk();
  EXPECT_NE(std::find(names.begin(), names.end(), "music/tiny_loop"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "beep"), names.end());
}

TEST_F(AudioSourceTest, AnUnknownSoundWarnsOnceAndPlaysNothing) {
  LogCapture log;
  FieldContext ctx{&world};
  ClipRef ref;
  FieldCodec<ClipRef>::read(ref, json("no_such_sound"), ctx);
  FieldCodec<ClipRef>::read(ref, json("no_such_sound"), ctx);
  EXPECT_FALSE(ref);
  // The name stays although no clip was found, so writing the field below gives back what was
  // read.
  EXPECT_EQ(ref.name, "no_such_sound");
  EXPECT_EQ(log.count("no_such_sound"), 1);
  AudioSource* s = world.create_object("speaker")->add_component<AudioSource>();
  s->clip = ref;
  s->play();
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(FieldCodec<ClipRef>::write(ref), json("no_such_sound"));
  for (const char* unsafe : {"../secret", "/etc/passwd"}) EXPECT_FALSE(world.service<ClipLibrary>().get(unsafe));
}

TEST_F(AudioSourceTest, MalformedSoundFilesNameTheFileAndReason) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"bad_waveform", "sounds/bad_waveform.json: layers[0].waveform: unknown waveform \"squre\""},
      {"bad_syntax", "sounds/bad_syntax.json: line 2"},
      {"music/bad_note", "music/bad_note.json: sections.A.lead: step 3: \"H4\" is not a note"},
  };
  for (const Case& c : cases) {
    try {
      world.service<ClipLibrary>().get(c.name);
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioSourceTest, SourcesAreReflected) {
  AudioSource* s = world.create_object("speaker")->add_component<AudioSource>();
  FieldContext ctx{&world};
  read_fields(s, s->type().fields, json::parse(R"({"clip": "beep", "volume": 0.25, "pitch": 1.5, "loop": true})"), ctx);
  ASSERT_TRUE(s->clip);
  EXPECT_EQ(s->volume, 0.25f);
  EXPECT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->loop);
  // The clip is written as its name, the same form it was read from.
  EXPECT_EQ(write_fields(s, s->type().fields)["clip"], "beep");
}

}  // namespace
}  // namespace gc
