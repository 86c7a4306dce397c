// The chapter's disc and the level's gramophone: what a hand-in writes to the store (first,
// better and worse records), the two warnings, the ways a disc is handed in (E, a click on
// its entry, TAKE) and the run's experience banked once when two go in together.
#include <gtest/gtest.h>

#include "../support/temp_folder.hpp"
#include "audio/AudioManager.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "flow/Timer.hpp"
#include "items/DiscInInv.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/Inventory.hpp"
#include "items/slot_label.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"

namespace {

// The game's avatar with its backpack (three slots), the summary, the curtain, the message box
// and a run timer, and the level's gramophone at (5, 0).
class DiscRun {
 public:
  explicit DiscRun(bool touch = false) {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/items/fixtures", gc::AssetStore::default_root()});
    // The tutorial is done, so the curtain's first-start check leaves the run here.
    gc::install_settings(world, data.path()).set_int("discNum0", 0);
    progress::write(progress::backpack_size, 3);
    gc::InputOptions controls;
    controls.touch = touch;
    input = &gc::install_input(world, controls);
    gc::install_physics(world);
    gc::install_audio(world, true);
    world.load_scene_now("disc_run");
    world.step_frame();
    avatar = world.find_component<player>();
    summary = world.find_component<SummaryUI>();
    timer = world.find_component<Timer>();
    backpack = world.find_component<Inventory>();
    gramophone = world.find_component<GramophoneInGame>();
    EXPECT_TRUE(avatar && summary && timer && backpack && gramophone);
  }

  // Disc `n` in the next free slot, started.
  DiscInInv* carry(int n) {
    const std::string name = "items/backpack/disc_" + std::to_string(n);
    gc::TemplateRef ref{name, &world.assets().template_blueprint(name)};
    gc::GameObject* entry = backpack->put_into_slot({ref, "Disc " + std::to_string(n), {}}, nullptr);
    world.step_frame();
    return entry ? entry->get_component<DiscInInv>() : nullptr;
  }
  // The avatar at a place, long enough for a contact to begin and persist.
  void stand_at(gc::Vec2 at) {
    avatar->transform().set_position({at.x, at.y, 0});
    world.run_frames(4);
  }
  void at_gramophone() { stand_at({5, -0.3f}); }
  void away() { stand_at({-4, 0}); }
  // A run under way: `exp` earned in `seconds`.
  void play(float exp, float seconds) {
    avatar->isExping = true;
    avatar->exp = exp;
    timer->currentTime = seconds;
    timer->isCounting = false;  // kept still while the test steps frames
  }
  void press_next_frame(gc::Key key) {
    const std::string f = std::to_string(world.time().frame_count);
    const std::string k = gc::key_name(key);
    input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(f + " key down " + k + "\n" + f + " key up " + k + "\n", "test")));
    world.step_frame();
  }
  gc::Button* take_button() const {
    gc::GameObject* o = world.find_with_tag("pickUp_btn");
    return o ? o->get_component<gc::Button>() : nullptr;
  }

  float bank() const { return progress::read(progress::experience_bank); }
  bool summary_open() const { return summary->get_component<gc::Canvas>()->enabled(); }
  std::string warning() const { return world.find_with_tag("WarningText")->get_component<gc::Text>()->text; }
  bool warning_shown() const {
    return world.find_with_tag("WarningBox")->get_component<gc::Animator>()->is_in_state("WarningBox");
  }
  std::string slot_label(int i) const { return backpack::slot_label(backpack->slots[i].get()); }

  test_support::TempFolder data{"gatecrawl_discs"};
  gc::World world;
  gc::Input* input = nullptr;
  player* avatar = nullptr;
  SummaryUI* summary = nullptr;
  Timer* timer = nullptr;
  Inventory* backpack = nullptr;
  GramophoneInGame* gramophone = nullptr;
};

// Chapter 2's records before a run and after its hand-in. A stored value of -1 means none.
TEST(DiscHandIn, WritesTheChapterItsRecordsAndTheBank) {
  struct Case {
    const char* what;
    float stored_time, stored_exp;
    float run_time, run_exp;
    float time_after, exp_after;
  };
  const Case cases[] = {
      {"first win", -1, -1, 300, 12.5f, 300, 12},  // halves to even
      {"faster and richer", 400, 10, 300, 13.5f, 300, 14}, {"slower and poorer", 200, 50, 300, 40, 200, 50},
      {"as fast, as rich", 300, 40, 300, 40, 300, 40},     {"slower but richer", 200, 10, 300, 20.4f, 200, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscRun run;
    gc::SettingsStore& store = gc::settings();
    if (c.stored_time >= 0) store.set_float("discNum2time", c.stored_time);
    if (c.stored_exp >= 0) store.set_float("discNum2exp", c.stored_exp);
    progress::write(progress::experience_bank, 100);
    DiscInInv* disc = run.carry(2);
    ASSERT_TRUE(disc);
    gc::Ref<gc::GameObject> entry = &disc->game_object();
    run.play(c.run_exp, c.run_time);
    run.at_gramophone();
    ASSERT_TRUE(run.gramophone->CanGiveDisc);
    disc->UseDisc();

    EXPECT_EQ(store.get_int("discNum2", -1), 2);
    EXPECT_FLOAT_EQ(progress::best_time(2), c.time_after);
    EXPECT_FLOAT_EQ(progress::best_exp(2), c.exp_after);
    EXPECT_FALSE(store.has_key("discNum1")) << "only the disc's own chapter";
    EXPECT_FLOAT_EQ(run.bank(), 100 + c.run_exp);
    EXPECT_FLOAT_EQ(run.avatar->wholeExp, 100 + c.run_exp);
    EXPECT_FALSE(run.avatar->isExping);
    EXPECT_EQ(disc->exp, c.run_exp);
    EXPECT_EQ(disc->time, c.run_time);
    EXPECT_TRUE(entry->destroy_pending());
    EXPECT_FALSE(run.backpack->isFull[0]);
    EXPECT_EQ(run.slot_label(0), backpack::empty_label);
    EXPECT_EQ(run.warning(), "Congratulations, you have finished level 2!");
    EXPECT_TRUE(run.summary_open());
    EXPECT_EQ(run.summary->header->text, "COMPLETED!");
  }
}

TEST(DiscHandIn, TheTutorialsDiscEndsTheTutorial) {
  DiscRun run;
  gc::settings().remove("discNum0");  // past the launch's check: the tutorial is still to play
  ASSERT_TRUE(progress::tutorial_pending());
  DiscInInv* disc = run.carry(0);
  ASSERT_TRUE(disc);
  run.play(3, 90);
  run.at_gramophone();
  disc->UseDisc();
  EXPECT_FALSE(progress::tutorial_pending());
  EXPECT_EQ(run.warning(), "Tutorial complete: the first gate is open!");
}

// A click on the disc's entry anywhere but at the gramophone, or in a room without one, only
// says where to take it.
TEST(DiscHandIn, AwayFromTheGramophoneTheDiscOnlyWarns) {
  for (bool without_gramophone : {false, true}) {
    SCOPED_TRACE(without_gramophone ? "no gramophone" : "away from it");
    DiscRun run;
    DiscInInv* disc = run.carry(3);
    ASSERT_TRUE(disc);
    run.play(10, 60);
    if (without_gramophone) {
      run.world.destroy(&run.gramophone->game_object());
      run.at_gramophone();
    } else {
      run.away();
    }
    EXPECT_FALSE(run.warning_shown());
    disc->get_component<gc::Button>()->click();
    EXPECT_EQ(run.warning(), "Take disc to gramophone to finish the level");
    EXPECT_TRUE(run.warning_shown());
    EXPECT_FALSE(gc::settings().has_key("discNum3"));
    EXPECT_FLOAT_EQ(run.bank(), 0);
    EXPECT_TRUE(run.avatar->isExping);
    EXPECT_FALSE(disc->game_object().destroy_pending());
    EXPECT_TRUE(run.backpack->isFull[0]);
    EXPECT_FALSE(run.summary_open());
    run.world.run_frames(4 * 60);
    EXPECT_FALSE(run.warning_shown()) << "the box goes again";
  }
}

// E and TAKE hand the disc in at the gramophone; away from it E does nothing at all and TAKE
// has nothing to serve. Standing there shows the gramophone's hint.
TEST(DiscHandIn, EAndTakeAtTheGramophone) {
  struct Case {
    const char* what;
    bool touch;
    bool there;
    bool handed_in;
  };
  const Case cases[] = {
      {"E at the gramophone", false, true, true},
      {"E away from it", false, false, false},
      {"TAKE at the gramophone", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiscRun run(c.touch);
    DiscInInv* disc = run.carry(1);
    ASSERT_TRUE(disc);
    gc::Ref<gc::GameObject> entry = &disc->game_object();
    run.play(5, 30);
    if (c.there)
      run.at_gramophone();
    else
      run.away();
    EXPECT_EQ(run.gramophone->Name->active_self(), c.there);
    if (c.touch) {
      ASSERT_TRUE(run.take_button());
      run.take_button()->click();
    } else {
      run.press_next_frame(gc::Key::E);
    }
    EXPECT_EQ(progress::chapter_won(1), c.handed_in);
    EXPECT_EQ(!entry || entry->destroy_pending(), c.handed_in);
    EXPECT_EQ(run.summary_open(), c.handed_in);
    EXPECT_EQ(run.warning_shown(), c.handed_in) << "E away from the gramophone shows no warning";
  }
}

// The disc is found in the boss room, far from the start room, which the active-room window
// has switched off: taking it switches the start room back on, gramophone and all.
TEST(DiscHandIn, TakingTheDiscSwitchesTheStartRoomBackOn) {
  DiscRun run;
  gc::GameObject* holder = run.world.create_object("RoomController");
  holder->set_tag("RoomController");
  auto* rooms = holder->add_component<RoomController>();
  rooms->set_enabled(false);  // only its registry is wanted, not the level build
  gc::GameObject* start = run.world.create_object("roomStart");
  rooms->loadedRooms.push_back(start->add_component<Room>());
  start->set_active(false);
  ASSERT_TRUE(run.carry(1));
  EXPECT_TRUE(start->active_self());
}

TEST(DiscHandIn, LeavingTheGramophoneHidesItsHint) {
  DiscRun run;
  run.at_gramophone();
  ASSERT_TRUE(run.gramophone->CanGiveDisc);
  run.away();
  EXPECT_FALSE(run.gramophone->CanGiveDisc);
  EXPECT_FALSE(run.gramophone->Name->active_self());
}

// Two discs handed in in the same frame each win their chapter, but the run's experience goes
// into the bank once; a death earlier in the run that banked part of it is not paid again.
TEST(DiscHandIn, TwoDiscsInOneFrameBankTheRunOnce) {
  for (bool died_first : {false, true}) {
    SCOPED_TRACE(died_first ? "after a death and a revive" : "straight");
    DiscRun run;
    progress::write(progress::experience_bank, 50);
    DiscInInv* first = run.carry(4);
    DiscInInv* second = run.carry(5);
    ASSERT_TRUE(first && second);
    run.play(died_first ? 30 : 40, 200);
    if (died_first) {
      run.summary->BankRunExp();  // what the death does
      run.avatar->exp = 40;       // ten more since the revive
    }
    run.at_gramophone();
    run.press_next_frame(gc::Key::E);
    EXPECT_TRUE(progress::chapter_won(4));
    EXPECT_TRUE(progress::chapter_won(5));
    EXPECT_FLOAT_EQ(run.bank(), 90) << "50 and the run's 40, once";
    EXPECT_FLOAT_EQ(run.avatar->wholeExp, 90);
    EXPECT_FALSE(run.backpack->isFull[0]);
    EXPECT_FALSE(run.backpack->isFull[1]);
  }
}

// The same disc pressed twice in one frame (E and a click on its entry) is handed in once.
TEST(DiscHandIn, OneDiscIsHandedInOnceAFrame) {
  DiscRun run;
  DiscInInv* disc = run.carry(6);
  ASSERT_TRUE(disc);
  run.play(10, 100);
  run.at_gramophone();
  disc->UseDisc();
  gc::settings().set_float("discNum6time", 5);  // a record made meanwhile stays
  disc->get_component<gc::Button>()->click();
  EXPECT_FLOAT_EQ(progress::best_time(6), 5);
}

}  // namespace
