// The breakable prop: what a break does (animation, sound, colliders and shadow off, the prop
// left standing in pieces, once only), what breaks it by running into it (the player's
// projectiles and an enemy walking into it, nothing else), the punch, and the drop roll over
// the unlocked items with "chance".
#include "props/destruction_object.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../weapons/guns_fixture.hpp"
#include "audio/AudioManager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PropTest : public ::testing::Test {
 protected:
  PropTest() {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/props/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world);
    gc::install_audio(world, true);
    // A registry without records: each name it is asked for is logged as not found.
    world.create_object("Registry")->add_component<AudioManager>();
    frames(1);
  }
  ~PropTest() override {
    for (int i = 0; i < 4; ++i) gc::settings().remove("unlock_" + std::to_string(i));
    gc::settings().remove("chance");
  }

  void frames(int n) { world.run_frames(n, kFrame); }
  destruction_object* prop(gc::Vec2 at = {0, 0}) {
    return world.instantiate("test_breakable", {at.x, at.y, 0})->get_component<destruction_object>();
  }
  // How many live objects carry each name.
  std::map<std::string, int> counts() const {
    std::map<std::string, int> n;
    for (gc::GameObject* o : world.objects())
      if (!o->destroy_pending()) ++n[o->name()];
    return n;
  }
  int drops() const {
    std::map<std::string, int> n = counts();
    return n["Drop0"] + n["Drop1"] + n["Drop2"] + n["Drop3"];
  }

  gc::World world;
  gc::LogCapture log;
};

TEST_F(PropTest, ABreakPlaysItsAnimationAndSoundAndLeavesThePiecesStanding) {
  destruction_object* d = prop({2, 1});
  d->canDrop = false;
  frames(1);
  gc::GameObject& o = d->game_object();
  gc::Ref<gc::GameObject> shadow = d->shadow;
  ASSERT_TRUE(shadow);
  EXPECT_EQ(o.get_component<gc::Animator>()->current_state(), "standing");

  d->dest();
  EXPECT_EQ(o.get_component<gc::Animator>()->current_state(), "broken");
  for (gc::Collider* c : o.get_components<gc::Collider>()) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(d->enabled());
  EXPECT_FALSE(d->isSpawning) << "isSpawning marks a break by contact only";
  EXPECT_EQ(log.count("Sound: crate_break not found"), 1);
  frames(1);
  EXPECT_FALSE(shadow) << "the shadow goes";
  ASSERT_FALSE(o.destroy_pending());
  EXPECT_EQ(o.transform().position(), (gc::Vec3{2, 1, 0})) << "the prop stays where it stood";

  // Broken is broken: a second call, as from a punch that finds it twice, does nothing more.
  d->dest();
  EXPECT_EQ(log.count("Sound: crate_break not found"), 1);

  // A prop without a shadow breaks all the same.
  destruction_object* bare = prop({-2, 1});
  world.destroy(bare->shadow.get());
  frames(1);
  bare->dest();
  EXPECT_EQ(log.count("Sound: crate_break not found"), 2);
}

TEST_F(PropTest, ThePlayersProjectilesAndEnemiesBreakItByRunningIntoIt) {
  struct Case {
    const char* tag;
    bool breaks;
  };
  const Case cases[] = {{"bullet", true},  {"tomahawk", true}, {"shuriken", true}, {"flegma", true},   {"enemy", true},
                        {"Player", false}, {"Boss", false},    {"wall", false},    {"Untagged", false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    destruction_object* d = prop({x, 0});
    d->canDrop = false;
    // A body walking into the prop from below, as an enemy does: a solid circle against the
    // prop's solid body, which meets the wider trigger first.
    gc::GameObject* mover = world.create_object(c.tag);
    mover->set_tag(c.tag);
    mover->transform().set_position({x, -2, 0});
    auto* body = mover->add_component<gc::Rigidbody>();
    mover->add_component<gc::CircleCollider>()->set_radius(0.3f);
    body->set_velocity({0, 3});
    frames(60);
    EXPECT_EQ(d->isSpawning, c.breaks);
    EXPECT_EQ(d->broken(), c.breaks);
    EXPECT_EQ(d->game_object().get_component<gc::Animator>()->current_state(), c.breaks ? "broken" : "standing");
    world.destroy(mover);
    x += 4;
  }
  EXPECT_EQ(log.count("Sound: crate_break not found"), 5) << "one break each, though both colliders are met";
}

TEST_F(PropTest, TheDropRollTakesTheUnlockedItemsAndDropsOnlyAboveChance) {
  struct Case {
    const char* what;
    bool can_drop;
    std::vector<int> unlocked;    // "unlock_" + i stored
    int unlock_value;             // the value stored there
    std::optional<int> chance;    // none: not stored (70)
    bool scene_entry;             // the scene's unlocked_arr already holds Drop3
    int min_drops, max_drops;     // of 400 props
    std::set<std::string> kinds;  // what may turn up
    bool every_kind;              // each of them does
  };
  const std::set<std::string> kAll{"Drop0", "Drop1", "Drop2", "Drop3"};
  const Case cases[] = {
      {"a prop that cannot drop", false, {0, 1, 2, 3}, 1, -1, false, 0, 0, {}, true},
      {"all items locked", true, {}, 1, -1, false, 0, 0, {}, true},
      {"a chance of 99", true, {0, 1, 2, 3}, 1, 99, false, 0, 0, {}, true},
      {"a chance of 98: a roll of 99 only", true, {0, 1, 2, 3}, 1, 98, false, 1, 12, kAll, false},
      {"every roll drops", true, {2}, 1, -1, false, 400, 400, {"Drop2"}, true},
      {"the default 70: 29 rolls in 100", true, {0, 1, 2, 3}, 1, {}, false, 80, 152, kAll, true},
      {"an unlock other than 1 does not count", true, {1}, 2, -1, false, 0, 0, {}, true},
      {"the scene's own entry", true, {}, 1, -1, true, 400, 400, {"Drop3"}, true},
  };
  gc::random::seed(21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) gc::settings().remove("unlock_" + std::to_string(i));
    for (int i : c.unlocked) gc::settings().set_int("unlock_" + std::to_string(i), c.unlock_value);
    if (c.chance)
      gc::settings().set_int("chance", *c.chance);
    else
      gc::settings().remove("chance");
    const int before = drops();
    std::map<std::string, int> before_kinds = counts();
    for (int i = 0; i < 400; ++i) {
      destruction_object* d = prop({1.5f, -0.5f});
      d->canDrop = c.can_drop;
      if (c.scene_entry) d->unlocked_arr.push_back(d->Items[3]);
      d->dest();
      // The unlocked items join the list only in a roll: a prop that cannot drop has none.
      EXPECT_EQ(d->unlocked_arr.size(), (c.can_drop ? c.unlocked.size() * (c.unlock_value == 1) : 0) + c.scene_entry);
      world.destroy(&d->game_object());
    }
    frames(1);
    const int dropped = drops() - before;
    EXPECT_GE(dropped, c.min_drops);
    EXPECT_LE(dropped, c.max_drops);
    std::map<std::string, int> after = counts();
    for (const char* kind : {"Drop0", "Drop1", "Drop2", "Drop3"}) {
      const bool turned_up = after[kind] > before_kinds[kind];
      const bool may = c.kinds.count(kind) > 0;
      EXPECT_TRUE(may || !turned_up) << kind << " is not among the possible drops";
      EXPECT_TRUE(!may || !c.every_kind || turned_up) << kind << " never turned up";
    }
  }
  // Drops lie where the prop stood, unrotated.
  for (gc::GameObject* o : world.objects())
    if (o->name().rfind("Drop", 0) == 0) {
      EXPECT_EQ(o->transform().position(), (gc::Vec3{1.5f, -0.5f, 0}));
      EXPECT_EQ(o->transform().rotation(), gc::Quat{});
    }
}

// ---- the punch -----------------------------------------------------------------------------

class PunchTest : public weapons_test::GunsFixture {};

TEST_F(PunchTest, APunchBreaksEveryPropInReachOnce) {
  world().assets().set_roots(
      {GATECRAWL_TEST_DIR "/props/fixtures", GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
  start();
  // The punch box is 1 x 1 around the weapon sprite at (0.5, 0).
  auto* near = world().instantiate("test_breakable", {0.6f, 0.2f, 0})->get_component<destruction_object>();
  auto* also = world().instantiate("test_breakable", {0.4f, -0.85f, 0})->get_component<destruction_object>();
  auto* far = world().instantiate("test_breakable", {2.6f, 0, 0})->get_component<destruction_object>();
  for (destruction_object* d : {near, also, far}) d->canDrop = false;
  frames(2);
  sounds_played();
  g->shoot();
  EXPECT_TRUE(near->broken());
  EXPECT_TRUE(also->broken()) << "only its trigger reaches into the box";
  EXPECT_FALSE(far->broken());
  EXPECT_FALSE(near->isSpawning) << "a punch is no contact";
  // A miss on opponents, and one break sound per prop though the box meets both its colliders.
  EXPECT_EQ(sounds_played(), (std::vector<std::string>{"punch_hand_fail", "crate_break", "crate_break"}));

  frames(2);
  g->shoot();
  EXPECT_EQ(sounds_played(), std::vector<std::string>{"punch_hand_fail"}) << "the pieces are out of reach of a punch";
}

}  // namespace
