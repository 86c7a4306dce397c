// Skill nodes: a purchase pays from the bank and stores the node's absolute level; a level
// counts as bought from its stored value (from above for a stat that shrinks); the
// prerequisite locks the purchase and says what to unlock; every purchase attempt refreshes
// the avatar and the backpack.
#include "progression/SkillUI.hpp"

#include "spending_fixture.hpp"

namespace {

using SkillUITest = spending_test::SpendingFixture;

TEST_F(SkillUITest, ABankThatCoversTheCostBuysTheLevelAndOneThatDoesNotChangesNothing) {
  struct Case {
    float bank;
    bool buys;
    float bank_after;
    const char* label;
  };
  for (const Case c :
       {Case{50, true, 0, "UNLOCKED"}, Case{49, false, 49, "Cost: 50 EXP"}, Case{80.5f, true, 30.5f, "UNLOCKED"}}) {
    SCOPED_TRACE(c.bank);
    store().set_float("health", 100);
    set_bank(c.bank);
    load();
    SkillUI& level = skill("health120");
    level.view();
    level.buy();
    EXPECT_FLOAT_EQ(bank(), c.bank_after);
    EXPECT_EQ(level.bought, c.buys);
    EXPECT_FLOAT_EQ(store().get_float("health", -1), c.buys ? 120 : 100);
    EXPECT_EQ(tagged_text("cost_skill"), c.label);
    EXPECT_EQ(tagged_button("purchase_skill").interactable, !c.buys);
    EXPECT_EQ(last_sound(), c.buys ? "buy_sound" : "");
  }
}

TEST_F(SkillUITest, LevelsAreAbsolute) {
  set_bank(150);
  load();
  skill("health120").buy();
  skill("health150").buy();
  EXPECT_FLOAT_EQ(store().get_float("health", 0), 150) << "the level, not 120 + 150";
  EXPECT_FLOAT_EQ(bank(), 0);
  // The lower level, reached already, is not sold again, nor does it bring the value down.
  set_bank(500);
  skill("health120").buy();
  EXPECT_FLOAT_EQ(store().get_float("health", 0), 150);
  EXPECT_FLOAT_EQ(bank(), 500);

  // A board opened on a stored 150 sees both levels bought, and paints both marks.
  load();
  for (const char* name : {"health120", "health150"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(skill(name).bought);
    EXPECT_EQ(arrow_of(skill(name)), skill(name).purchased);
  }
  EXPECT_NE(arrow_of(skill("pack2")), skill("pack2").purchased);
}

TEST_F(SkillUITest, AShrinkingStatIsBoughtAtOrBelowItsLevel) {
  struct Case {
    const char* node;
    float value;  // stored as the node's kind: int for "chance", float for "dev"
    bool bought;
  };
  load();
  // 70 and 10 are the stats' base values, what an absent key reads.
  for (const Case c : {Case{"chance60", 70, false}, Case{"chance60", 65, false}, Case{"chance60", 60, true},
                       Case{"chance60", 40, true}, Case{"dev5", 10, false}, Case{"dev5", 5.5f, false},
                       Case{"dev5", 5, true}, Case{"dev5", 3, true}}) {
    SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.value));
    SkillUI& level = skill(c.node);
    if (level.isFloat)
      store().set_float(level.skill_pref, c.value);
    else
      store().set_int(level.skill_pref, static_cast<int>(c.value));
    level.bought = false;
    EXPECT_EQ(level.Purchased(), c.bought);
    EXPECT_EQ(level.bought, c.bought);
  }
  // Buying one writes its own level in its own type.
  set_bank(30);
  skill("chance60").bought = false;
  store().set_int("chance", 70);
  skill("chance60").buy();
  EXPECT_EQ(store().get_int("chance", 0), 60);
  EXPECT_FLOAT_EQ(bank(), 0);
}

TEST_F(SkillUITest, AnUnmetPrerequisiteLocksThePurchaseButTheAvatarIsStillRefreshed) {
  set_bank(500);
  load();
  SkillUI& second = skill("health150");
  second.view();
  EXPECT_EQ(tagged_text("cost_skill"), "You have to unlock Health I");
  EXPECT_EQ(tagged_text("name_skill"), "Health II");
  EXPECT_EQ(tagged_text("describe_skill"), "Health II text");
  gc::Button& purchase = tagged_button("purchase_skill");
  EXPECT_FALSE(purchase.interactable);
  EXPECT_EQ(purchase.color, second.disabled);

  avatar->health = 30;
  second.buy();
  EXPECT_FLOAT_EQ(bank(), 500);
  EXPECT_FALSE(second.bought);
  EXPECT_FLOAT_EQ(store().get_float("health", -1), -1) << "nothing stored";
  EXPECT_FLOAT_EQ(avatar->health, 100) << "the avatar is refilled whether or not anything was bought";

  // Once the first level is bought the second is for sale, and the purchase button buys it.
  skill("health120").buy();
  second.view();
  EXPECT_EQ(tagged_text("cost_skill"), "Cost: 100 EXP");
  EXPECT_TRUE(purchase.interactable);
  EXPECT_EQ(purchase.color, second.green);
  purchase.click();
  EXPECT_FLOAT_EQ(store().get_float("health", 0), 150);
  EXPECT_FLOAT_EQ(bank(), 350);
}

TEST_F(SkillUITest, APurchaseRefillsHealthToTheNewMaximumAndGrowsTheBackpack) {
  set_bank(90);
  load();
  avatar->health = 40;
  ASSERT_EQ(backpack->size, 1);
  skill("health120").buy();
  EXPECT_FLOAT_EQ(avatar->maxHealth, 120);
  EXPECT_FLOAT_EQ(avatar->health, 120);
  EXPECT_FLOAT_EQ(avatar->wholeExp, 40) << "the HUD's bank follows the purchase";
  skill("pack2").buy();
  EXPECT_EQ(backpack->size, 2);
  EXPECT_EQ(store().get_int("backpack_size", 0), 2);
  EXPECT_FLOAT_EQ(avatar->wholeExp, 0);
}

}  // namespace
