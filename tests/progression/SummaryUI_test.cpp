// The run summary: its texts, its two forms and their buttons, the respawn and the way back
// after a completion, and the run's experience paid into the bank once.
#include "progression/SummaryUI.hpp"

#include <gtest/gtest.h>

#include "common/scenes.hpp"
#include "platform/core/random.hpp"
#include "summary_fixture.hpp"

namespace summary_test {
namespace {

TEST(SummaryTexts, ExperienceTimeAndOrdinals) {
  struct Line {
    float exp, seconds;
    const char* text;
  };
  for (const Line& c : {Line{7.5f, 3725, "EXP: +8\nTIME: 01:02:05"},      // halves to even: 8
                        Line{6.5f, 90061, "EXP: +6\nTIME: 01:01:01"},     // a whole day is dropped
                        Line{12.4f, 59.9f, "EXP: +12\nTIME: 00:00:59"}})  // seconds are not rounded up
    EXPECT_EQ(SummaryUI::summary_line(1, c.exp, c.seconds), c.text) << c.exp << " " << c.seconds;
  struct Ordinal {
    int num;
    const char* text;
  };
  // Chapters 1 to 7, then the teens and the numbers past them that catch a rule by last digit.
  for (const Ordinal& c : {Ordinal{1, "1st"}, Ordinal{2, "2nd"}, Ordinal{3, "3rd"}, Ordinal{4, "4th"},
                           Ordinal{5, "5th"}, Ordinal{6, "6th"}, Ordinal{7, "7th"}, Ordinal{11, "11th"},
                           Ordinal{12, "12th"}, Ordinal{13, "13th"}, Ordinal{21, "21st"}, Ordinal{22, "22nd"},
                           Ordinal{23, "23rd"}, Ordinal{101, "101st"}, Ordinal{111, "111th"}, Ordinal{0, "0th"}})
    EXPECT_EQ(SummaryUI::which(c.num), c.text);
}

// A chapter's completion names the tape it put on the shelf and its death and completion
// show the run's time; the tutorial (chapter 0) has no tape to name and is not timed, so
// both of its forms show only the experience.
TEST(SummaryForms, TheTutorialUnlocksNoTapeAndShowsNoTime) {
  struct Form {
    int num;
    bool died;
    const char* text;
  };
  for (const Form& c :
       {Form{0, false, "EXP: +3"}, Form{0, true, "EXP: +3"},
        Form{1, false, "EXP: +3\nTIME: 00:00:12\n+ UNLOCKED 1st TAPE"},
        Form{7, false, "EXP: +3\nTIME: 00:00:12\n+ UNLOCKED 7th TAPE"}, Form{7, true, "EXP: +3\nTIME: 00:00:12"}}) {
    SCOPED_TRACE(std::to_string(c.num) + (c.died ? " died" : " completed"));
    SummaryRun run;
    run.avatar->exp = 3;
    run.timer->currentTime = 12;
    run.summary->num = c.num;
    if (c.died)
      run.summary->die_anim();
    else
      run.summary->complete_anim();
    EXPECT_EQ(run.summary->header->text, c.died ? "YOU DIED!" : "COMPLETED!");
    EXPECT_EQ(run.summary->summary_text->text, c.text);
  }
}

// Each form on each kind of controls: its header, picture, text and buttons.
TEST(SummaryForms, DeathAndCompletionOnKeyboardAndTouch) {
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keyboard and mouse");
    SummaryRun run(touch);
    SummaryUI& s = *run.summary;
    s.num = 2;  // a chapter's run, which the summary times
    EXPECT_EQ(s.OnPC, !touch);
    EXPECT_FALSE(run.summary_open());
    run.play_and_die(7.5f, 3725);
    EXPECT_TRUE(s.isOpened);
    EXPECT_TRUE(run.summary_open());
    EXPECT_FALSE(run.timer->isCounting);
    EXPECT_TRUE(run.input->cursor_visible());
    EXPECT_EQ(s.header->text, "YOU DIED!");
    EXPECT_EQ(s.summary_text->text, "EXP: +8\nTIME: 01:02:05");
    EXPECT_EQ(s.header_sprite->sprite.name, s.die_image.name);
    EXPECT_EQ(s.revive_btn->active_self(), touch) << "the revive is offered on phones only";
    EXPECT_TRUE(s.respawn_btn->active_self());
    EXPECT_FALSE(s.bckToSpawn_btn->active_self());

    run.timer->isCounting = true;
    s.complete_anim();
    EXPECT_FALSE(run.timer->isCounting);
    EXPECT_EQ(s.header->text, "COMPLETED!");
    EXPECT_EQ(s.summary_text->text, "EXP: +8\nTIME: 01:02:05\n+ UNLOCKED 2nd TAPE");
    EXPECT_EQ(s.header_sprite->sprite.name, s.completed_image.name);
    EXPECT_NE(s.completed_image.name, s.die_image.name);
    EXPECT_FALSE(s.revive_btn->active_self());
    EXPECT_FALSE(s.respawn_btn->active_self());
    EXPECT_TRUE(s.bckToSpawn_btn->active_self());
  }
}

// Both forms show the run's seed, the number --seed takes back.
TEST(SummaryForms, TheRunsSeedIsShown) {
  SummaryRun run;
  ASSERT_TRUE(run.summary->seed_text);
  run.world.service<gc::RandomSource>().set_next_run_seed(31337);
  gc::random::begin_run();
  run.play_and_die(1, 10);
  EXPECT_EQ(run.summary->seed_text->text, "SEED 31337");
  gc::random::begin_run();  // a later run, on a drawn seed
  run.summary->complete_anim();
  EXPECT_EQ(run.summary->seed_text->text, "SEED " + std::to_string(*gc::random::run_seed()));
}

// The respawn drops the backpack and re-arms the weapons; the way back after a completion
// keeps both. Either closes the summary behind the curtain and reaches the hub after 2 s.
TEST(SummaryReturn, RespawnEmptiesTheBackpackCompletionKeepsIt) {
  for (bool died : {true, false}) {
    SCOPED_TRACE(died ? "respawn" : "back after completion");
    SummaryRun run;
    SummaryUI& s = *run.summary;
    Inventory& pack = *run.backpack;
    gc::TemplateRef rifle{"weapons/backpack/rifle", &run.world.assets().template_blueprint("weapons/backpack/rifle")};
    ASSERT_NE(pack.put_into_slot({rifle, "Rifle", {}, 1, 30}, nullptr), nullptr);
    guns& weapons = *run.world.find_component<guns>();
    if (died) {
      run.play_and_die(10, 20);
      EXPECT_FALSE(weapons.canShoot);
      s.resp();
    } else {
      run.avatar->isExping = true;
      s.complete_anim();
      s.okay();
    }
    EXPECT_EQ(pack.isFull[0], !died);
    EXPECT_TRUE(weapons.canShoot) << "the respawn gives the shooting back; the completion never took it";
    EXPECT_FALSE(run.summary_open());
    EXPECT_TRUE(run.curtain_closed());
    EXPECT_FALSE(run.avatar->isExping);
    EXPECT_FALSE(run.timer->isCounting);
    EXPECT_FALSE(run.input->cursor_visible());
    run.run_seconds(1.9f);
    EXPECT_TRUE(run.avatar->isPaused);
    EXPECT_TRUE(weapons.isPaused);
    EXPECT_EQ(run.world.scene_name(run.world.active_scene()), "summary_run");
    s.okay();  // a second press behind the curtain starts no second return

    run.run_seconds(0.2f);
    EXPECT_EQ(run.world.scene_name(run.world.active_scene()), scenes::SpawnWithout);
    EXPECT_EQ(run.avatar->transform().position(), (gc::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(run.avatar->health, 100);
    EXPECT_FLOAT_EQ(run.avatar->player_animator->get_float("die"), 0) << "up from the death pose on arrival";
    EXPECT_EQ(pack.isFull[0], !died) << "the backpack travels with the avatar";
  }
}

// A death banks the run; a revive goes on with the same run, and the hand-in after it (or two
// in one frame) pays in only what was earned since. The next run is paid in full.
TEST(SummaryBank, TheRunsExperienceIsBankedOnce) {
  SummaryRun run;
  progress::write(progress::experience_bank, 100);
  run.play_and_die(30, 40);
  EXPECT_FLOAT_EQ(run.bank(), 130);
  run.avatar->Revive();
  run.world.step_frame();
  run.avatar->exp = 45;  // orbs picked up after the revive
  run.summary->BankRunExp();
  run.summary->BankRunExp();  // a second disc handed in in the same frame
  EXPECT_FLOAT_EQ(run.bank(), 145);
  EXPECT_FLOAT_EQ(run.avatar->wholeExp, 145);
  run.summary->complete_anim();
  run.summary->okay();
  run.run_seconds(2.1f);
  ASSERT_EQ(run.world.find_component<SummaryUI>(), run.summary) << "the summary lives across the return";

  run.avatar->exp = 20;  // a new run
  run.summary->BankRunExp();
  EXPECT_FLOAT_EQ(run.bank(), 165);
}

}  // namespace
}  // namespace summary_test
