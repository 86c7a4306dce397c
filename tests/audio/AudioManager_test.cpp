// The sound registry: the surviving instance, plays on transient channels, muting, stopping.
#include "audio/AudioManager.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace {

// Checks how a sound registry, loaded from fixture scenes into a world, handles its channels, its
// on/off switch and its own uniqueness. Each table entry holds one source reference: it starts at
// a channel on the registry's own object, Play points it at a channel on a new "Sound" object, and
// Stop acts on whatever it points at by then. The switch lives in the world's settings store with
// inverted sense, 1 meaning off, and is read when the registry is created, so a test that needs a
// stored value sets it before loading the scene.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    world.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/audio/fixtures"});
    gc::install_audio(world, true);
  }
  AudioManager& load_registry() {
    world.load_scene_now("audio_registry");
    // gtest's ASSERT macros compile only in functions returning void, so the check here is an
    // EXPECT.
    AudioManager* m = world.find_component<AudioManager>();
    EXPECT_TRUE(m);
    return *m;
  }
  gc::SettingsStore& store() { return world.service<gc::SettingsStore>(); }
  std::vector<gc::GameObject*> sound_objects() const {
    std::vector<gc::GameObject*> out;
    // Objects already marked for destruction can still be listed, so they are left out of the
    // count.
    for (gc::GameObject* o : world.objects())
      if (o->name() == "Sound" && !o->destroy_pending()) out.push_back(o);
    return out;
  }
  gc::World world;
};

TEST_F(AudioManagerTest, FreshStoreGivesEffectsOnAndWritesIt) {
  AudioManager& m = load_registry();
  EXPECT_TRUE(m.isPlaying);
  // The fallback of -1 tells a 0 that was really written from a key that is absent.
  EXPECT_EQ(store().get_int("sounds", -1), 0);
  EXPECT_EQ(AudioManager::instance(world), &m);
  EXPECT_TRUE(m.game_object().keep_alive());
}

TEST_F(AudioManagerTest, StoredSwitchIsInvertedOnCreation) {
  struct Case {
    int stored;
    bool on;
    int written;
  };
  // Only 1 reads as off. An out-of-range 7 counts as on and is written back as 0, so creation also
  // normalizes the stored value.
  const Case cases[] = {{1, false, 1}, {0, true, 0}, {7, true, 0}};
  for (const Case& c : cases) {
    // Each case needs its own world, since the stored value matters only at the moment the
    // registry is created.
    gc::World w;
    w.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/audio/fixtures"});
    w.service<gc::SettingsStore>().set_int("sounds", c.stored);
    w.load_scene_now("audio_registry");
    AudioManager* m = w.find_component<AudioManager>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->isPlaying, c.on) << "stored " << c.stored;
    EXPECT_EQ(w.service<gc::SettingsStore>().get_int("sounds", -1), c.written) << "stored " << c.stored;
  }
}

TEST_F(AudioManagerTest, TheSwitchButtonShowsAndTogglesTheState) {
  AudioManager& m = load_registry();
  auto* label = world.find_by_name("SoundLabel")->get_component<gc::Text>();
  auto* button = world.find_by_name("SoundButton")->get_component<gc::Button>();
  EXPECT_EQ(label->text, "SOUNDS: ON");
  EXPECT_EQ(button->color.to_hex(), m.orange.to_hex());
  button->click();
  EXPECT_FALSE(m.isPlaying);
  EXPECT_EQ(label->text, "SOUNDS: OFF");
  EXPECT_EQ(button->color.to_hex(), "#ff0000ff");
  EXPECT_EQ(store().get_int("sounds", -1), 1);
  button->click();
  EXPECT_TRUE(m.isPlaying);
  EXPECT_EQ(label->text, "SOUNDS: ON");
  EXPECT_EQ(store().get_int("sounds", -1), 0);
}

TEST_F(AudioManagerTest, EachTableEntryGetsAChannelOnTheRegistry) {
  AudioManager& m = load_registry();
  auto channels = m.game_object().get_components<gc::AudioSource>();
  ASSERT_EQ(channels.size(), m.sounds.size());
  for (size_t i = 0; i < m.sounds.size(); ++i) {
    // Table and channels share the same order, so entry i owns channel i until a Play replaces the
    // reference.
    EXPECT_EQ(m.sounds[i].source.get(), channels[i]);
    EXPECT_EQ(channels[i]->clip.name, m.sounds[i].clip.name);
    EXPECT_EQ(channels[i]->volume, m.sounds[i].volume);
    EXPECT_EQ(channels[i]->pitch, m.sounds[i].pitch);
    EXPECT_EQ(channels[i]->loop, m.sounds[i].loop);
    EXPECT_FALSE(channels[i]->is_playing());
  }
}

TEST_F(AudioManagerTest, PlayMakesATransientChannelThatLeavesAfterTheClip) {
  AudioManager& m = load_registry();
  m.Play("blip");  // 0.1 s
  auto objects = sound_objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(m.g.get(), objects[0]);
  EXPECT_EQ(objects[0]->parent(), nullptr);
  gc::AudioSource* channel = objects[0]->get_component<gc::AudioSource>();
  ASSERT_TRUE(channel);
  EXPECT_EQ(m.sounds[0].source.get(), channel);
  EXPECT_TRUE(channel->is_playing());
  EXPECT_FLOAT_EQ(channel->volume, 0.7f);
  // At 60 frames a second the 0.1 s clip lasts six frames: after five (0.083 s) the object must
  // remain, after seven (0.117 s) it must be gone.
  world.run_frames(5);
  EXPECT_EQ(sound_objects().size(), 1u);
  world.run_frames(2);  // past 0.1 s
  EXPECT_TRUE(sound_objects().empty());
  EXPECT_FALSE(m.g);
}

TEST_F(AudioManagerTest, MutedPlayStillMakesItsChannelAtVolumeZero) {
  AudioManager& m = load_registry();
  m.SoundsVol();  // effects off
  EXPECT_FALSE(m.isPlaying);
  EXPECT_EQ(store().get_int("sounds", -1), 1);
  m.Play("long");
  auto objects = sound_objects();
  ASSERT_EQ(objects.size(), 1u);
  gc::AudioSource* channel = objects[0]->get_component<gc::AudioSource>();
  EXPECT_TRUE(channel->is_playing());
  EXPECT_EQ(channel->volume, 0.0f);
  // The switch changes only later plays.
  m.SoundsVol();
  // Volume is fixed when a play begins, so the channel started while muted stays at 0 and only the
  // next play gets 0.8.
  EXPECT_EQ(channel->volume, 0.0f);
  m.Play("long");
  EXPECT_FLOAT_EQ(m.sounds[1].source->volume, 0.8f);
}

TEST_F(AudioManagerTest, TwoPlaysAndOneStopStopOnlyTheSecond) {
  AudioManager& m = load_registry();
  m.Play("long");
  // Read before the second Play, which overwrites the entry's reference and leaves this channel
  // out of Stop's reach.
  gc::AudioSource* first = m.sounds[1].source.get();
  m.Play("long");
  gc::AudioSource* second = m.sounds[1].source.get();
  ASSERT_NE(first, second);
  m.Stop("long");
  EXPECT_TRUE(first->is_playing());
  EXPECT_FALSE(second->is_playing());
}

TEST_F(AudioManagerTest, StopReachesALongSoundAfterAShortOneHasGone) {
  AudioManager& m = load_registry();
  m.Play("long");
  // A Ref rather than a raw pointer, so that the check after the frames can tell whether the
  // channel still exists.
  gc::Ref<gc::AudioSource> track = m.sounds[1].source;
  m.Play("blip");
  world.run_frames(10);  // the blip's object is gone, the long sound still plays
  // g follows only the newest play, here the blip, so it is empty now. Stop has to go through the
  // entry's own source to find the long sound.
  EXPECT_FALSE(m.g);
  ASSERT_TRUE(track && track->is_playing());
  m.Stop("long");
  EXPECT_FALSE(track->is_playing());
  m.Stop("long");  // stopping again, or a sound that has ended, does nothing
  m.Stop("blip");
}

TEST_F(AudioManagerTest, UnknownNamesWarnAndDoNothingElse) {
  AudioManager& m = load_registry();
  gc::LogCapture log;
  m.Play("nope");
  m.Stop("nope");
  m.PlayMusic("nope");
  m.Play("Blip");  // names compare exactly
  // Play, Stop and PlayMusic each log one warning for the same name, which makes three.
  EXPECT_EQ(log.count("Sound: nope not found"), 3);
  EXPECT_EQ(log.count("Sound: Blip not found"), 1);
  EXPECT_TRUE(sound_objects().empty());
}

TEST_F(AudioManagerTest, PlayMusicRestartsTheLatestChannel) {
  AudioManager& m = load_registry();
  m.PlayMusic("looping");  // the registry's own channel for it
  // No Play came first, so the entry still refers to the channel made at load and no "Sound"
  // object appears.
  gc::AudioSource* own = m.sounds[2].source.get();
  EXPECT_EQ(own->game_object().get_component<AudioManager>(), &m);
  EXPECT_TRUE(own->is_playing());
  EXPECT_TRUE(sound_objects().empty());
}

TEST_F(AudioManagerTest, ALaterRegistryGivesWayBeforeTouchingAnything) {
  AudioManager& first = load_registry();
  // 5 works as a marker: a registry that ran its normal creation would rewrite it to 0, as the
  // stored 7 above shows, so finding 5 at the end proves the latecomer left the store alone.
  store().set_int("sounds", 5);
  world.load_scene_now("audio_second_registry");
  world.step_frame();
  auto registries = world.find_components<AudioManager>();
  ASSERT_EQ(registries.size(), 1u);
  EXPECT_EQ(registries[0], &first);
  EXPECT_EQ(AudioManager::instance(world), &first);
  EXPECT_EQ(world.find_by_name("LateAudioManager"), nullptr);
  EXPECT_EQ(store().get_int("sounds", -1), 5);
}

TEST_F(AudioManagerTest, EachWorldKeepsItsOwnRegistry) {
  AudioManager& mine = load_registry();
  {
    // The inner scope ends this world before the last check, so the fixture's world is the newest
    // again and instance() without an argument returns its registry.
    gc::World other;
    other.assets().set_roots({std::string(GATECRAWL_TEST_DIR) + "/audio/fixtures"});
    gc::install_audio(other, true);
    EXPECT_EQ(AudioManager::instance(other), nullptr) << "another world has none";
    other.load_scene_now("audio_registry");
    other.step_frame();
    // Its registry is the first of its own world, so it stays rather than giving way to ours.
    AudioManager* theirs = other.find_component<AudioManager>();
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(AudioManager::instance(other), theirs);
    EXPECT_EQ(AudioManager::instance(), theirs) << "the running world is the newest one";
    EXPECT_EQ(AudioManager::instance(world), &mine);
    // Removing this registry must clear only its own world's entry, so both worlds are checked
    // afterwards.
    other.destroy(&theirs->game_object());
    other.step_frame();
    EXPECT_EQ(AudioManager::instance(other), nullptr);
    EXPECT_EQ(AudioManager::instance(world), &mine) << "another world's registry leaving changes nothing";
  }
  EXPECT_EQ(AudioManager::instance(), &mine);
}

}  // namespace
