// The tutorial's steps: the welcome's length, each step's condition in order (and one that
// already holds passing in the same frame), what each step switches on and takes away, the
// hints of the input mode, and the backpack's ammunition telling the click marker.
#include "story/Tutorial.hpp"

#include "items/InventoryAmmoContainer.hpp"
#include "platform/input/bindings.hpp"
#include "platform/ui/text.hpp"
#include "progression/progress_keys.hpp"
#include "story/TutorialHint.hpp"
#include "tutorial_fixture.hpp"

namespace story_test {
namespace {

using TutorialTest = TutorialFixture;

TEST_F(TutorialTest, TheWelcomeLastsALittleOverFourSeconds) {
  int frame = 1;  // the fixture's first frame has counted already
  while (lesson->popUpIndex == 0 && frame < 600) {
    frames();
    ++frame;
  }
  // 60 frames a second: the counter reaches 0 after about 240 frames and passes below it
  // in the next one or two.
  EXPECT_GE(frame, 240);
  EXPECT_LE(frame, 242);
  EXPECT_LT(lesson->waitTime, 0);
  EXPECT_EQ(lesson->popUpIndex, 1) << "nobody walks: the next step waits";
}

TEST_F(TutorialTest, EachStepWaitsForItsOwnCondition) {
  // Step by step from 1: nothing passes until its condition holds, then exactly that step.
  lesson->popUpIndex = 1;
  for (int step = 1; step < Tutorial::kLastStep; ++step) {
    frames(3);
    ASSERT_EQ(lesson->popUpIndex, step) << "waits";
    fulfil(step);
    frames();
    ASSERT_EQ(lesson->popUpIndex, step + 1) << "passes step " << step;
    // What the next step would find holding already is undone again (the slot, the moves).
    you->isMoving = you->isLoading = false;
    if (step == 4) backpack->isFull[0] = false;
  }
  frames(10);
  EXPECT_EQ(lesson->popUpIndex, Tutorial::kLastStep) << "the last step waits for nothing more";
}

TEST_F(TutorialTest, WhatEachStepSwitchesOnAndTakesAway) {
  struct Row {
    int step;
    std::vector<gc::Ref<gc::GameObject>> on;  // switched on while the step waits
    gc::Ref<gc::GameObject> arrow;            // destroyed as it passes (none: stays)
  };
  const std::vector<Row> rows{
      {3, {lesson->jug}, lesson->jug_arrow},
      {5, {lesson->chest}, lesson->chest_arrow},
      {7, {lesson->inv_arrow}, lesson->inv_arrow},
      {8, {lesson->enemyMain, lesson->enemy}, lesson->enemy_arrow},
      {10, {lesson->skill_arrow, lesson->skill_sign}, lesson->skill_arrow},
      {11, {lesson->unlock_arrow, lesson->unlock_sign}, lesson->unlock_arrow},
      {12, {lesson->gramophone_arrow, lesson->gramophone_sign}, {}},
  };
  for (const Row& row : rows) {
    lesson->popUpIndex = row.step;
    for (const auto& o : row.on) o->set_active(false);
    frames();
    for (const auto& o : row.on) EXPECT_TRUE(o->active_self()) << "step " << row.step << ": " << o->name();
    for (const auto& o : row.on) o->set_active(false);
    frames();
    for (const auto& o : row.on) EXPECT_TRUE(o->active_self()) << "step " << row.step << " again";
    if (!row.arrow) continue;
    fulfil(row.step);
    frames();
    EXPECT_TRUE(gone(row.arrow)) << "step " << row.step;
    EXPECT_EQ(lesson->popUpIndex, row.step + 1);
  }
}

TEST_F(TutorialTest, AConditionThatAlreadyHoldsPassesItsStepInTheSameFrame) {
  // Everything done before the steps come to it: one frame goes from the walk to the end.
  lesson->popUpIndex = 1;
  for (int step = 1; step < Tutorial::kLastStep; ++step) fulfil(step);
  frames();
  EXPECT_EQ(lesson->popUpIndex, Tutorial::kLastStep);
  for (const auto& arrow : {lesson->jug_arrow, lesson->chest_arrow, lesson->inv_arrow, lesson->enemy_arrow,
                            lesson->skill_arrow, lesson->unlock_arrow})
    EXPECT_TRUE(gone(arrow));

  // A weapon other than the first kind in hand holds step 6.
  lesson->popUpIndex = 6;
  weapons->actual_gun = 1;
  frames(2);
  EXPECT_EQ(lesson->popUpIndex, 6);
}

TEST_F(TutorialTest, TheItemStillInTheFirstSlotFromStepFourPassesStepNine) {
  lesson->popUpIndex = 4;
  fulfil(4);  // the jug's ammunition goes into slot 0 and stays there
  frames();
  ASSERT_EQ(lesson->popUpIndex, 5);
  for (int step : {5, 6, 7}) {
    fulfil(step);
    frames();
    ASSERT_EQ(lesson->popUpIndex, step + 1);
  }
  fulfil(8);  // the enemy dies: step 9 finds the slot full and passes with it
  frames();
  EXPECT_EQ(lesson->popUpIndex, 10);
}

TEST_F(TutorialTest, AmmunitionUsedFromTheBackpackTellsTheMarkerWhetherItFitsOrNot) {
  struct Row {
    const char* what;
    int in_hand;
    bool tutorial_done;
    bool clicked;
  };
  for (const Row& row :
       {Row{"not fitting", 0, false, true}, Row{"fitting", 3, false, true}, Row{"after the hand-in", 0, true, false}}) {
    gc::settings().set_int(progress::disc_key(progress::tutorial_chapter), row.tutorial_done ? 0 : -1);
    click->clicked = false;
    lesson->popUpIndex = 7;
    weapons->actual_gun = row.in_hand;
    // Held by reference: fitting ammunition is loaded and its entry is gone after the frame.
    gc::Ref<gc::GameObject> entry = world.create_object("AmmoEntry", backpack->slots[0].get());
    auto* ammo = entry->add_component<InventoryAmmoContainer>();
    ammo->ammo_type = 3;
    ammo->ammo_amount = 10;
    frames();
    ammo->Use();
    frames();
    EXPECT_EQ(click->clicked, row.clicked) << row.what;
    EXPECT_EQ(lesson->popUpIndex, row.clicked ? 8 : 7) << row.what;
    EXPECT_EQ(gone(entry), row.in_hand == 3) << row.what << ": only fitting ammunition is loaded";
    if (entry) world.destroy(entry.get());
    frames();
  }
}

TEST_F(TutorialTest, OnlyTheCurrentStepsHintOfTheInputModeIsShown) {
  for (bool pc : {true, false}) {
    lesson->onPC = pc;
    for (const auto& o : lesson->popsPC) o->set_active(false);
    for (const auto& o : lesson->popsPhone) o->set_active(false);
    for (int step : {0, 4, Tutorial::kLastStep}) {
      lesson->popUpIndex = step;
      lesson->waitTime = 10;
      frames();
      for (int i = 0; i < kHints; ++i) {
        EXPECT_EQ(lesson->popsPC[i]->active_self(), pc && i == step) << "pc " << pc << ", step " << step;
        EXPECT_EQ(lesson->popsPhone[i]->active_self(), !pc && i == step) << "pc " << pc << ", step " << step;
      }
    }
  }
}

TEST_F(TutorialTest, AKeyboardHintNamesTheControlsInForce) {
  gc::GameObject* o = world.create_object("Line");
  auto* label = o->add_component<gc::Text>();
  auto* hint = o->add_component<TutorialHint>();
  hint->line = "Hold {move_up} {move_left}, {dash} dashes, {pick_up} takes; {nothing} and {open";
  frames();
  EXPECT_EQ(label->text, "Hold W A, Space dashes, E takes; {nothing} and {open");
  ASSERT_EQ(input->bindings().rebind(gc::Action::PickUp, gc::Bindings::Side::keyboard, gc::Control::of(gc::Key::G)),
            "");
  frames();
  EXPECT_EQ(label->text, "Hold W A, Space dashes, G takes; {nothing} and {open") << "rebound";
}

}  // namespace
}  // namespace story_test
