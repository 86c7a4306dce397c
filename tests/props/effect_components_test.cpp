// The small components that effect templates carry: removal after a while of game time (and
// not while paused), removal by an animation event, the sprite drawn at start, the sound
// played at start, and removal when what the object depends on is missing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/AudioManager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "props/Check.hpp"
#include "props/RandomSprite.hpp"
#include "props/destroy.hpp"
#include "props/destroy_afterTime.hpp"
#include "props/particle_sound.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EffectComponents : public ::testing::Test {
 protected:
  EffectComponents() {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/props/fixtures", gc::AssetStore::default_root()});
  }
  static bool gone(const gc::Ref<gc::GameObject>& o) { return !o || o->destroy_pending(); }
  void frames(int n) { world.run_frames(n, kFrame); }
  std::string shown(const std::string& template_name) {
    gc::GameObject* o = world.instantiate(template_name, {});
    frames(1);
    return o->get_component<gc::SpriteRenderer>()->sprite.name;
  }

  gc::World world;
};

TEST_F(EffectComponents, DestroyAfterTimeWaitsGameTimeAndAPauseHoldsIt) {
  struct Case {
    const char* what;
    int paused_frames;  // frames at time scale 0, one second into the wait
  };
  for (const Case& c : {Case{"no pause", 0}, Case{"a pause of two seconds", 120}}) {
    SCOPED_TRACE(c.what);
    gc::GameObject* o = world.create_object("Effect");
    auto* timed = o->add_component<destroy_afterTime>();
    EXPECT_FLOAT_EQ(timed->time, 3.0f) << "the default lifetime";
    gc::Ref<gc::GameObject> effect = o;
    frames(60);
    world.time().time_scale = 0;
    frames(c.paused_frames);
    world.time().time_scale = 1;
    frames(115);  // just short of three seconds of game time since the start hook
    EXPECT_FALSE(gone(effect));
    frames(10);
    EXPECT_TRUE(gone(effect));
  }
}

TEST_F(EffectComponents, DestroyRemovesItsObjectWhenAnEventCallsIt) {
  gc::GameObject* o = world.create_object("Puff");
  o->add_component<destroy>();
  gc::Ref<gc::GameObject> puff = o;
  frames(30);
  EXPECT_FALSE(gone(puff)) << "nothing removes it before the call";
  // An animation event calls the operation by its name, as the scene's invoke does.
  o->get_component<destroy>()->invoke("dest", 0);
  frames(1);
  EXPECT_TRUE(gone(puff));
}

TEST_F(EffectComponents, RandomSpriteShowsOneOfItsChoices) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shown("test_random_one"), "tiles/floor:2");
  // With no choices the renderer keeps the sprite it had.
  EXPECT_EQ(shown("test_random_none"), "tiles/wall");
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(shown("test_random_three"));
  EXPECT_EQ(seen, (std::set<std::string>{"tiles/floor:0", "tiles/floor:1", "tiles/floor:2"}));
}

TEST_F(EffectComponents, ParticleSoundPlaysItsSoundOnceAtStart) {
  gc::install_audio(world, true);
  // A registry without records says which name it was asked for.
  world.create_object("Registry")->add_component<AudioManager>();
  frames(1);
  gc::LogCapture log;
  gc::GameObject* o = world.create_object("Blast");
  o->add_component<particle_sound>()->Name_of_sound = "explosion2";
  frames(30);
  EXPECT_EQ(log.count("Sound: explosion2 not found"), 1);
}

TEST_F(EffectComponents, CheckRemovesItsObjectWhenADependencyIsMissing) {
  struct Case {
    const char* what;
    int present;   // live objects in the list
    bool unset;    // one entry never set
    bool removed;  // one entry removed before the start
    bool kept;
  };
  const Case cases[] = {
      {"an empty list", 0, false, false, true},
      {"every entry present", 2, false, false, true},
      {"one entry never set", 1, true, false, false},
      {"one entry removed already", 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::GameObject* o = world.create_object("Dependent");
    o->set_active(false);  // starts once its list is filled in
    auto* check = o->add_component<Check>();
    for (int i = 0; i < c.present; ++i) check->gameObjRefs.push_back(world.create_object("Needed"));
    if (c.unset) check->gameObjRefs.push_back(nullptr);
    if (c.removed) {
      gc::GameObject* doomed = world.create_object("Doomed");
      check->gameObjRefs.push_back(doomed);
      world.destroy(doomed);
      frames(1);
    }
    gc::Ref<gc::GameObject> dependent = o;
    o->set_active(true);
    frames(2);
    EXPECT_EQ(!gone(dependent), c.kept);
  }
}

}  // namespace
