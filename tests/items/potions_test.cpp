// Drinking potions from the backpack: what they give with and without the skill bonus, the
// shield's cap, health past the maximum until the avatar's own step, and the slot they free.
#include "items/HealthPotion.hpp"
#include "items/ShieldPotion.hpp"
#include "world_items_fixture.hpp"

namespace {

using items_test::WorldItemsFixture;

class PotionsTest : public WorldItemsFixture {
 protected:
  // The potion of a floor template, picked up into slot 0.
  gc::GameObject* carry(const std::string& floor_template) {
    gc::Ref<gc::GameObject> floor = lay(floor_template, {0, 0});
    stand_at({0, 0});
    tap_next_frame(gc::Key::E);
    frames();
    EXPECT_TRUE(gone(floor));
    stand_at({4, 0});
    return entry(0);
  }
};

TEST_F(PotionsTest, AShieldPotionGivesItsAmountAndBonusUpToTheCap) {
  struct Case {
    float shield;
    int bonus;  // -1: no key stored
    float after;
  };
  const Case cases[] = {{95, -1, 100}, {20, -1, 30}, {20, 5, 35}, {100, -1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE("shield " + std::to_string(c.shield) + ", bonus " + std::to_string(c.bonus));
    if (c.bonus >= 0) gc::settings().set_int("test_shield_bonus", c.bonus);
    gc::GameObject* potion = carry("test_world_shield");
    ASSERT_TRUE(potion);
    you->shield = c.shield;
    potion->get_component<gc::Button>()->click();
    EXPECT_FLOAT_EQ(you->shield, c.after);
    EXPECT_TRUE(you->shieldChange || you->shield == 0);
    EXPECT_TRUE(potion->destroy_pending());
    EXPECT_FALSE(backpack->isFull[0]);
    EXPECT_EQ(label(0), backpack::empty_label);
    EXPECT_EQ(last_sound(), "potion");
    frames();
    gc::settings().set_int("test_shield_bonus", 0);
  }
}

TEST_F(PotionsTest, AHealthPotionMayPassTheMaximumUntilTheAvatarsOwnStep) {
  gc::GameObject* potion = carry("test_world_potion");
  ASSERT_TRUE(potion);
  you->health = 90;
  ASSERT_FLOAT_EQ(you->maxHealth, 100);
  frames(60);  // the bar full and still
  potion->get_component<HealthPotion>()->UsePotion();
  EXPECT_FLOAT_EQ(you->health, 120) << "no cap in the potion itself";
  EXPECT_EQ(potion->get_component<HealthPotion>()->potionHealth, 30) << "no bonus key stored";
  frames();
  EXPECT_FLOAT_EQ(you->health, 100);
  EXPECT_EQ(you->health_text->text, "100") << "the label follows the capped health";
  EXPECT_EQ(label(0), backpack::empty_label);
}

TEST_F(PotionsTest, TheHealthBonusIsAddedAndKeptInThePotion) {
  gc::settings().set_int("test_health_bonus", 15);
  gc::GameObject* potion = carry("test_world_potion");
  ASSERT_TRUE(potion);
  you->health = 10;
  auto* drink = potion->get_component<HealthPotion>();
  drink->UsePotion();
  EXPECT_FLOAT_EQ(you->health, 55);
  EXPECT_EQ(drink->potionHealth, 45);
  // Drunk once: a second call in the same frame gives nothing more.
  drink->UsePotion();
  EXPECT_FLOAT_EQ(you->health, 55);
}

}  // namespace
