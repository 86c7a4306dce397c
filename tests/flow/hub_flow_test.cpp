// The way through the game's scenes: the first start's redirect to the tutorial, the hub's
// gates and their labels from the store, a run started at a gate (once, however often the
// gate is touched), the pause refused and the avatar held behind the curtain, and the
// long-lived objects after several returns to the hub. Each world runs the game's own scenes on a store in a
// temporary folder.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../support/temp_folder.hpp"
#include "dungeon/CameraController.hpp"
#include "dungeon/chapterScript.hpp"
#include "flow/PauseButton.hpp"
#include "flow/SceneChanger.hpp"
#include "flow/Timer.hpp"
#include "flow/level.hpp"
#include "flow/loadingHolder.hpp"
#include "flow/loading_anim.hpp"
#include "flow/loading_img.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "weapons/guns.hpp"

namespace {

struct Game {
  // discNum0: the tutorial's key as stored, or nothing stored when unset.
  explicit Game(std::optional<int> discNum0, const char* first = "Boot") {
    world.assets().set_roots({gc::AssetStore::default_root()});
    store = &gc::install_settings(world, data.path());
    if (discNum0) store->set_int("discNum0", *discNum0);
    input = &gc::install_input(world, {});
    gc::install_physics(world);
    world.load_scene_now(first);
    world.step_frame();
  }
  std::string scene() const { return world.scene_name(world.active_scene()); }
  SceneChanger* gate(int num) {
    for (SceneChanger* g : world.find_components<SceneChanger>())
      if (g->num == num) return g;
    return nullptr;
  }
  void enter(SceneChanger& g) {
    gc::Contact contact;
    contact.other_tag = "Player";
    g.on_trigger_begin(contact);
  }
  bool curtain_closed() { return world.find_with_tag("loading")->get_component<gc::Animator>()->get_bool("isOpened"); }
  void run_seconds(float s) { world.run_frames(static_cast<int>(s * 60 + 0.5f)); }

  test_support::TempFolder data{"gatecrawl_hub"};
  gc::World world;
  gc::SettingsStore* store = nullptr;
  gc::Input* input = nullptr;
};

TEST(FirstStart, GoesToTheTutorialUntilItsDiscIsHandedIn) {
  struct Case {
    const char* what;
    std::optional<int> discNum0;
    const char* scene;
  } cases[] = {
      {"nothing stored", std::nullopt, "Tutorial"},
      {"any other value", 1, "Tutorial"},
      {"a negative value", -1, "Tutorial"},
      {"the tutorial's disc handed in", 0, "Boot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(c.discNum0);
    EXPECT_EQ(g.scene(), c.scene);
    // The long-lived objects came along, and the curtain's check ran once: it stays there.
    EXPECT_NE(g.world.find_with_tag("Player"), nullptr);
    g.run_seconds(3);
    EXPECT_EQ(g.scene(), c.scene);
    EXPECT_FALSE(g.curtain_closed()) << "the arrival opens the curtain";
  }
}

TEST(GateLabels, LockedUnlockedAndCompletedFromTheStore) {
  struct Case {
    const char* what;
    int num;
    std::map<std::string, float> stored;  // int keys hold whole numbers
    const char* header;
    const char* unlock;
  } cases[] = {
      {"gate 0, nothing stored", 0, {}, "UNLOCKED", "Enter to begin\nchapter 1"},
      {"gate 2, nothing stored", 2, {}, "LOCKED", "Complete level 2\nto unlock"},
      {"gate 1 after chapter 1", 1, {{"discNum1", 1}}, "UNLOCKED", "Enter to begin\nchapter 2"},
      {"gate 1 with a stray value", 1, {{"discNum1", 5}}, "LOCKED", "Complete level 1\nto unlock"},
      {"gate 0 won",
       0,
       {{"discNum1", 1}, {"discNum1time", 75.4f}, {"discNum1exp", 12.5f}},
       "COMPLETED",
       "BEST RECORD\nTime: 00:01:15\nExp: 12"},
      {"an hour, two minutes, five seconds",
       0,
       {{"discNum1", 1}, {"discNum1time", 3725}, {"discNum1exp", 3.5f}},
       "COMPLETED",
       "BEST RECORD\nTime: 01:02:05\nExp: 4"},
      {"25 hours drop the day",
       0,
       {{"discNum1", 1}, {"discNum1time", 90000}, {"discNum1exp", 2.5f}},
       "COMPLETED",
       "BEST RECORD\nTime: 01:00:00\nExp: 2"},
      {"gate 3 won, no records",
       3,
       {{"discNum3", 3}, {"discNum4", 4}},
       "COMPLETED",
       "BEST RECORD\nTime: 00:00:00\nExp: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::SettingsStore store;
    for (const auto& [key, value] : c.stored) {
      if (key.find("time") != std::string::npos || key.find("exp") != std::string::npos)
        store.set_float(key, value);
      else
        store.set_int(key, static_cast<int>(value));
    }
    SceneChanger::Labels l = SceneChanger::labels_for(c.num, store);
    EXPECT_EQ(l.header, c.header);
    EXPECT_EQ(l.unlock, c.unlock);
  }
}

// The hub's own labels come from the same store on start.
TEST(GateLabels, TheHubsGatesShowTheirStateOnArrival) {
  Game g(0);
  g.store->set_int("discNum1", 1);
  g.store->set_float("discNum1time", 61);
  g.world.load_scene_now("SpawnWithout");
  g.world.step_frame();
  ASSERT_EQ(g.world.find_components<SceneChanger>().size(), 7u);
  EXPECT_EQ(g.gate(0)->header->text, "COMPLETED");
  EXPECT_EQ(g.gate(0)->unlock->text, "BEST RECORD\nTime: 00:01:01\nExp: 0");
  EXPECT_EQ(g.gate(1)->header->text, "UNLOCKED");
  for (int n = 2; n < 7; ++n) EXPECT_EQ(g.gate(n)->header->text, "LOCKED") << n;
}

TEST(RunStart, AGateStartsOneRunAndLoadsItsLevelAfterTwoSeconds) {
  Game g(0);
  g.store->set_int("discNum3", 3);  // chapter 3 won: gate 3 is open
  auto* avatar = g.world.find_component<player>();
  auto* timer = g.world.find_component<Timer>();
  auto* summary = g.world.find_component<SummaryUI>();
  auto* banner = g.world.find_component<chapterScript>();
  ASSERT_TRUE(avatar && timer && summary && banner);
  g.run_seconds(3);  // the arrival has opened the curtain
  ASSERT_FALSE(g.curtain_closed());
  avatar->exp = 40;
  timer->isCounting = false;

  // A locked gate ignores the avatar, and any gate ignores everything else.
  g.enter(*g.gate(2));
  gc::Contact other;
  other.other_tag = "enemy";
  g.gate(3)->on_trigger_begin(other);
  EXPECT_FALSE(g.curtain_closed());
  EXPECT_FALSE(g.gate(2)->changing());
  EXPECT_FALSE(g.gate(3)->changing());

  g.enter(*g.gate(3));
  EXPECT_TRUE(g.curtain_closed());
  EXPECT_TRUE(timer->isCounting);
  EXPECT_TRUE(avatar->isExping);
  EXPECT_FLOAT_EQ(avatar->exp, 0);
  EXPECT_EQ(summary->num, 4);
  EXPECT_EQ(banner->cnum, 4);
  EXPECT_EQ(banner->cname, g.gate(3)->chapterName);
  EXPECT_FALSE(banner->cname.empty());

  avatar->transform().set_position({3, 2, 0});
  g.run_seconds(1);
  // Touched again during the wait, and the open gate 0 beside it too: still one run, of
  // chapter 4, that loads when the first touch said.
  g.enter(*g.gate(3));
  g.enter(*g.gate(0));
  EXPECT_FALSE(g.gate(0)->changing());
  EXPECT_EQ(summary->num, 4);
  EXPECT_EQ(banner->cnum, 4);
  EXPECT_EQ(banner->cname, g.gate(3)->chapterName);
  g.run_seconds(0.9f);
  EXPECT_EQ(g.scene(), "Boot");
  g.run_seconds(0.2f);
  ASSERT_EQ(g.scene(), "Level");
  EXPECT_EQ(avatar->transform().position(), (gc::Vec3{0, 0, 0}));
  const gc::SceneId level = g.world.active_scene();
  g.run_seconds(2);
  EXPECT_EQ(g.world.active_scene(), level) << "a second touch started a second scene change";
  EXPECT_EQ(banner->cnum, 4);
}

TEST(Pause, RefusedWhileTheCurtainCoversTheScreen) {
  Game g(0);
  auto* pause = g.world.find_component<PauseButton>();
  auto* curtain = g.world.find_component<loading_anim>();
  ASSERT_TRUE(pause && curtain);
  ASSERT_TRUE(g.curtain_closed());
  EXPECT_FALSE(curtain->CanPause());
  pause->pauseGame();
  EXPECT_FALSE(pause->isPaused);
  EXPECT_EQ(g.world.time().time_scale, 1.0f);
  g.run_seconds(2.1f);
  EXPECT_TRUE(curtain->CanPause());
  pause->pauseGame();
  EXPECT_TRUE(pause->isPaused);
  EXPECT_EQ(g.world.time().time_scale, 0.0f);
}

// Hub, gate, level and back, three times. Arriving in the hub behind the curtain: the level's
// map is gone, the pause of the avatar and the weapons is lifted at once, the death pose is
// reset, 99% for 2 s, then 100% and the curtain opens. However often a run comes back, the objects that live for the
// whole game are there once.
TEST(HubReturn, ArrivalOpensTheCurtainAndTheLongLivedObjectsStayOne) {
  Game g(0);
  auto* summary = g.world.find_component<SummaryUI>();
  auto* avatar = g.world.find_component<player>();
  auto* weapons = g.world.find_component<guns>();
  auto* curtain = g.world.find_component<loading_anim>();
  ASSERT_TRUE(summary && avatar && weapons && curtain);
  auto count = [&](const char* tag) { return g.world.find_all_with_tag(tag).size(); };
  auto map_shown = [&] { return g.world.find_with_tag("minimap_canvas")->get_component<gc::Canvas>()->enabled(); };
  g.run_seconds(3);  // the first scene's own arrival is over
  EXPECT_FALSE(map_shown()) << "no map in the hub";
  const char* long_lived[] = {"Player",  "gun_manager", "timer",   "sumUI",
                              "loading", "loadingText", "Chapter", "mesh_particle"};
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("return " + std::to_string(round));
    // A run of chapter 1: the gate, the level's build and release, then the summary's way back.
    g.enter(*g.gate(0));
    g.run_seconds(2.05f);
    ASSERT_EQ(g.scene(), "Level");
    g.run_seconds(8);
    ASSERT_FALSE(g.curtain_closed()) << "the level has been released";
    for (const char* tag : long_lived) EXPECT_EQ(count(tag), 1u) << tag << " in the level";
    EXPECT_TRUE(map_shown()) << "the level's release shows its map";
    // The run ended two rooms to the right: the camera looks there.
    auto* camera = g.world.find_component<CameraController>();
    ASSERT_NE(camera, nullptr);
    camera->transform().set_position({36, 0, -10});
    camera->currRoom = nullptr;
    avatar->player_animator->set_float("die", 1);
    summary->okay();
    g.run_seconds(2.05f);
    ASSERT_EQ(g.scene(), "SpawnWithout");
    EXPECT_FALSE(map_shown()) << "the level's map and room count stayed on in the hub";
    EXPECT_FALSE(avatar->isPaused);
    EXPECT_FALSE(weapons->isPaused);
    EXPECT_FLOAT_EQ(avatar->player_animator->get_float("die"), 0);
    EXPECT_EQ(camera->transform().position(), (gc::Vec3{0, 0, -10})) << "the hub is seen from its middle";
    g.run_seconds(0.5f);
    EXPECT_EQ(camera->transform().position(), (gc::Vec3{0, 0, -10}));
    EXPECT_TRUE(g.curtain_closed());
    EXPECT_EQ(curtain->load_count, 99);
    EXPECT_EQ(curtain->loadingText->text, "99%");
    g.run_seconds(2.05f);
    EXPECT_EQ(curtain->load_count, 100);
    EXPECT_EQ(curtain->loadingText->text, "100%");
    EXPECT_FALSE(g.curtain_closed());
    for (const char* tag : long_lived) EXPECT_EQ(count(tag), 1u) << tag;
    EXPECT_EQ(g.world.find_components<player>().size(), 1u);
    EXPECT_EQ(g.world.find_components<SummaryUI>().size(), 1u);
    EXPECT_EQ(g.world.find_components<loading_anim>().size(), 1u);
    EXPECT_EQ(g.world.find_components<SceneChanger>().size(), 7u);
  }
}

// The controls reach the avatar only while the curtain is open: not behind the launch's
// curtain, not behind the one a gate closes, not behind the one the summary's way back
// closes. D is held throughout; the avatar walks right only in the open stretches.
TEST(HubHold, TheAvatarWaitsForTheCurtainToOpen) {
  Game g(0);
  gc::Input& keys = *g.input;
  auto* avatar = g.world.find_component<player>();
  auto* weapons = g.world.find_component<guns>();
  auto* summary = g.world.find_component<SummaryUI>();
  ASSERT_TRUE(avatar && weapons && summary);
  auto x = [&] { return avatar->transform().position().x; };
  keys.press_key(gc::Key::D);

  // The launch: the first scene opens behind its curtain, which opens 2 s later.
  ASSERT_TRUE(g.curtain_closed());
  g.run_seconds(1.9f);
  EXPECT_TRUE(g.curtain_closed());
  EXPECT_FLOAT_EQ(x(), 0) << "walked behind the launch's curtain";
  EXPECT_FALSE(avatar->enabled());
  EXPECT_FALSE(weapons->enabled());
  g.run_seconds(0.3f);
  ASSERT_FALSE(g.curtain_closed());
  EXPECT_TRUE(avatar->enabled());
  EXPECT_TRUE(weapons->enabled());
  EXPECT_GT(x(), 0.1f) << "the open hub gives the controls back";

  // A gate closes the curtain: the avatar stops where it stands, held into the level.
  g.enter(*g.gate(0));
  const float atGate = x();
  g.run_seconds(1.9f);
  EXPECT_FLOAT_EQ(x(), atGate) << "walked on behind the gate's curtain";
  g.run_seconds(0.2f);
  ASSERT_EQ(g.scene(), "Level");
  keys.release_key(gc::Key::D);
  g.run_seconds(8);
  ASSERT_FALSE(g.curtain_closed()) << "the level has been released";
  EXPECT_TRUE(avatar->enabled());

  // The summary's way back: the hub arrives behind the curtain, which opens 2 s later.
  keys.press_key(gc::Key::D);
  summary->okay();
  g.run_seconds(2.05f);
  ASSERT_EQ(g.scene(), "SpawnWithout");
  const float arrived = x();
  g.run_seconds(1.9f);
  EXPECT_TRUE(g.curtain_closed());
  EXPECT_FLOAT_EQ(x(), arrived) << "walked behind the arrival's curtain";
  EXPECT_FALSE(avatar->isPaused) << "the summary's pause is lifted on arrival; the hold is the curtain's";
  g.run_seconds(0.3f);
  ASSERT_FALSE(g.curtain_closed());
  EXPECT_GT(x(), arrived + 0.1f);
}

// A scene with the arrival step entered while the curtain is open changes nothing.
TEST(HubReturn, ArrivalWithTheCurtainOpenDoesNothing) {
  Game g(0);
  g.run_seconds(3);
  ASSERT_FALSE(g.curtain_closed());
  auto* avatar = g.world.find_component<player>();
  auto* curtain = g.world.find_component<loading_anim>();
  avatar->isPaused = true;
  g.world.load_scene("SpawnWithout");
  g.run_seconds(0.5f);
  EXPECT_EQ(g.scene(), "SpawnWithout");
  EXPECT_TRUE(avatar->isPaused);
  EXPECT_EQ(curtain->load_count, 100);
  EXPECT_FALSE(g.curtain_closed());
}

}  // namespace

namespace {

// A gate's door opens while the avatar stands in the gate and shuts when it leaves; nothing
// else moves it.
TEST(GateDoor, OpensForTheAvatarOnly) {
  Game g(0);
  gc::GameObject& threshold = g.gate(0)->game_object();
  auto* door = threshold.get_component<level>();
  ASSERT_TRUE(door && door->anim);
  gc::Contact avatar, enemy;
  avatar.other_tag = "Player";
  enemy.other_tag = "enemy";
  door->on_trigger_begin(enemy);
  EXPECT_FALSE(door->anim->get_bool("isOpened"));
  door->on_trigger_begin(avatar);
  EXPECT_TRUE(door->anim->get_bool("isOpened"));
  door->on_trigger_end(enemy);
  EXPECT_TRUE(door->anim->get_bool("isOpened"));
  door->on_trigger_end(avatar);
  EXPECT_FALSE(door->anim->get_bool("isOpened"));
}

// The short arrival opens the curtain after 1 s and removes itself; a kept picture stays
// across a scene change.
TEST(LoadingHolder, OpensTheCurtainAfterOneSecondAndGoes) {
  Game g(0);
  g.run_seconds(3);
  g.world.find_with_tag("loading")->get_component<gc::Animator>()->set_bool("isOpened", true);
  gc::GameObject* holder = g.world.create_object("Holder");
  holder->add_component<loadingHolder>();
  gc::GameObject* picture = g.world.create_object("Picture");
  picture->add_component<loading_img>();
  g.run_seconds(0.9f);
  EXPECT_TRUE(g.curtain_closed());
  g.run_seconds(0.2f);
  EXPECT_FALSE(g.curtain_closed());
  EXPECT_EQ(g.world.find_by_name("Holder"), nullptr);
  g.world.load_scene("SpawnWithout");
  g.world.step_frame();
  EXPECT_NE(g.world.find_by_name("Picture"), nullptr);
}

}  // namespace
