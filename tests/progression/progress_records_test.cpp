/*
 * Exercises the rules for chapter wins and the experience bank against the settings store. A win
 * goes in through record_chapter_win and is read back through raw keys or the best and gate
 * queries, while the bank is raised by bank_experience and lowered by spend_experience. Tests
 * share no state, but within one test the calls build on what earlier ones stored.
 */
#include "progression/progress_records.hpp"

#include <gtest/gtest.h>

#include "progression/progress_keys.hpp"

namespace progress {
namespace {

TEST(ProgressRecords, AFirstWinRecordsTheChapterItsTimeAndItsRoundedExperience) {
  gc::SettingsStore store;
  record_chapter_win(3, 754.5f, 12.5f, store);
  EXPECT_EQ(store.get_int("discNum3", 0), 3);
  EXPECT_EQ(store.get_float("discNum3time", -1), 754.5f);
  EXPECT_EQ(store.get_float("discNum3exp", -1), 12.0f);
  EXPECT_TRUE(chapter_won(3, store));
  EXPECT_FALSE(chapter_won(2, store));
  EXPECT_FALSE(store.has_key("discNum2time"));
}

TEST(ProgressRecords, ExperienceRoundsHalvesToEven) {
  struct Case {
    float run_exp, stored;
  };
  // 12.5 and 13.5 together pin the rule: rounding halves up would give 13 for the first, and
  // truncating would give 13 for the second.
  const Case cases[] = {{12.5f, 12}, {13.5f, 14}, {2.5f, 2}, {12.4f, 12}, {12.6f, 13}, {0.0f, 0}};
  for (const Case& c : cases) {
    // A fresh store per case, since the best of an earlier case would otherwise win: 2.5 after
    // 13.5 would still read 14.
    gc::SettingsStore store;
    record_chapter_win(1, 60, c.run_exp, store);
    EXPECT_EQ(best_exp(1, store), c.stored) << c.run_exp;
  }
}

TEST(ProgressRecords, LaterRunsKeepTheBestTimeAndExperienceSeparately) {
  struct Run {
    float time, exp;
    float best_time_after, best_exp_after;
  };
  const Run runs[] = {
      {100, 20, 100, 20},   // first win
      {100, 20, 100, 20},   // equal time and experience: written again, same values
      {150, 30, 100, 30},   // slower but richer: time kept, experience raised
      {80, 10, 80, 30},     // faster but poorer: time improved, experience kept
      {90, 29.5f, 80, 30},  // 29.5 < 30: kept, although it would round to 30
      {90, 30.4f, 80, 30},  // 30.4 >= 30: written as 30
      {90, 30.5f, 80, 30},  // 30.5 >= 30: written as 30 (half to even)
      {90, 31.5f, 80, 32},
  };
  // One store serves all rows, so their order matters: each expectation includes the bests left by
  // the rows above it.
  gc::SettingsStore store;
  for (const Run& r : runs) {
    record_chapter_win(2, r.time, r.exp, store);
    EXPECT_EQ(best_time(2, store), r.best_time_after) << r.time << " " << r.exp;
    EXPECT_EQ(best_exp(2, store), r.best_exp_after) << r.time << " " << r.exp;
  }
  // A win stored for chapter 2 alone is enough for both gate checks.
  EXPECT_TRUE(gate_completed(1, store));
  EXPECT_TRUE(gate_unlocked(2, store));
}

TEST(ProgressRecords, HandingInTheTutorialDiscEndsTheTutorial) {
  gc::SettingsStore store;
  ASSERT_TRUE(tutorial_pending(store));
  record_chapter_win(0, 30, 5, store);
  // The stored value is 0 here, so the default is -1 to tell a written key from a missing one.
  EXPECT_EQ(store.get_int("discNum0", -1), 0);
  EXPECT_FALSE(tutorial_pending(store));
}

TEST(ProgressRecords, TheBankGrowsWithRunsAndShrinksWithPurchases) {
  gc::SettingsStore store;
  float whole = read(experience_bank, store);
  // The returned total is fed into the next call. Unlike a chapter's best, the bank keeps its
  // fraction.
  whole = bank_experience(whole, 40.5f, store);
  EXPECT_EQ(whole, 40.5f);
  EXPECT_EQ(store.get_float("player_exp", 0), 40.5f);
  whole = bank_experience(whole, 9.5f, store);  // a death banks the run experience again
  EXPECT_EQ(store.get_float("player_exp", 0), 50.0f);

  EXPECT_FALSE(spend_experience(50.5f, store));
  EXPECT_EQ(store.get_float("player_exp", 0), 50.0f);
  EXPECT_TRUE(spend_experience(20.0f, store));
  EXPECT_EQ(store.get_float("player_exp", 0), 30.0f);
  EXPECT_TRUE(spend_experience(30.0f, store));  // the exact bank is enough and leaves 0
  EXPECT_EQ(store.get_float("player_exp", -1), 0.0f);
  EXPECT_FALSE(spend_experience(1.0f, store));
}

TEST(ProgressRecords, AnEmptyBankAffordsOnlyFreeItems) {
  gc::SettingsStore store;
  EXPECT_TRUE(spend_experience(0.0f, store));
  // Spending 0 still writes the bank: a missing key would read -1.
  EXPECT_EQ(store.get_float("player_exp", -1), 0.0f);
  EXPECT_FALSE(spend_experience(5.0f, store));
}

}  // namespace
}  // namespace progress
