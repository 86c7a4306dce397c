// Shop items: a purchase stores 1 under the item's key; a weapon's description carries its
// numbers, and the shop's numbers are the catalogue's own; an unmet prerequisite makes the
// purchase do nothing at all; the skill board and the shop share one preview.
#include "progression/ShopUI.hpp"

#include <set>
#include <string>

#include "spending_fixture.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/guns.hpp"

namespace {

using ShopUITest = spending_test::SpendingFixture;

TEST_F(ShopUITest, ABankEqualToTheCostBuysTheItem) {
  set_bank(80);
  load();
  ShopUI& gun = item("gun");
  gun.view();
  EXPECT_EQ(tagged_text("name_item1"), "Test gun");
  EXPECT_EQ(tagged_text("describe_item1"), "Test gun text\nDamage: 8\nMagazine size: 30\nReload time: 1.6 s");
  EXPECT_EQ(tagged_text("cost_item1"), "Cost: 80 EXP");
  tagged_button("purchase_item1").click();
  EXPECT_EQ(store().get_int("weapon_test", 0), 1);
  EXPECT_FLOAT_EQ(bank(), 0);
  EXPECT_FLOAT_EQ(avatar->wholeExp, 0);
  EXPECT_EQ(last_sound(), "buy_sound");
  EXPECT_EQ(tagged_text("cost_item1"), "UNLOCKED");
  EXPECT_FALSE(tagged_button("purchase_item1").interactable);
  EXPECT_EQ(arrow_of(gun), gun.purchased);
  world.step_frame();
  EXPECT_EQ(world.find_by_name("Bank")->get_component<gc::Text>()->text, "EXP: 0") << "the screen's bank label";

  // Bought once, bought for good: a second click spends nothing.
  set_bank(500);
  gun.buy();
  EXPECT_FLOAT_EQ(bank(), 500);
}

TEST_F(ShopUITest, AnUnmetPrerequisiteMakesThePurchaseInert) {
  set_bank(500);
  load();
  ShopUI& crates = item("crates");
  crates.view();
  EXPECT_EQ(tagged_text("cost_item1"), "You have to unlock Health II");
  EXPECT_FALSE(tagged_button("purchase_item1").interactable);
  avatar->health = 30;
  crates.buy();
  EXPECT_FLOAT_EQ(bank(), 500);
  EXPECT_EQ(store().get_int("unlock_0", 0), 0);
  EXPECT_FALSE(progress::drop_unlocked(0));
  EXPECT_EQ(last_sound(), "");
  EXPECT_FLOAT_EQ(avatar->health, 30) << "nothing at all happens";

  skill("health120").buy();
  skill("health150").buy();
  crates.buy();
  EXPECT_TRUE(progress::drop_unlocked(0));
  EXPECT_FLOAT_EQ(bank(), 500 - 50 - 100 - 10);
}

TEST_F(ShopUITest, TheTwoScreensShareOnePreview) {
  load();
  gc::GameObject* skill_slot = world.find_with_tag("slot");
  gc::GameObject* shop_slot = world.find_with_tag("slot1");
  struct Step {
    const char* node;
    bool shop;
  };
  for (const Step s : {Step{"health120", false}, Step{"pack2", false}, Step{"gun", true}, Step{"health150", false},
                       Step{"crates", true}, Step{"crates", true}}) {
    SCOPED_TRACE(s.node);
    if (s.shop)
      item(s.node).view();
    else
      skill(s.node).view();
    auto shown = previews();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->game_object().parent(), s.shop ? shop_slot : skill_slot);
    EXPECT_FLOAT_EQ(shown[0]->transform().local_scale().x, 0.6f);
  }
  item("crates").exit();
  EXPECT_TRUE(previews().empty());
}

// The real shop, against the weapon manager's catalogue: every weapon it sells tells the
// damage, magazine and reload time the weapon really has, and the start weapon and the start
// room's weapons are not for sale.
TEST_F(ShopUITest, TheShopsWeaponNumbersAreTheCatalogues) {
  set_bank(0);
  world.load_scene_now("spending_boards");
  world.instantiate("items/stands/shop", {0, 0, 0});
  world.step_frame();
  guns* manager = world.find_component<guns>();
  ASSERT_TRUE(manager);
  std::set<std::string> for_sale;
  for (ShopUI* sold : world.find_components<ShopUI>()) {
    if (!sold->withParameters || sold->item_pref == "weapon_test") continue;
    for_sale.insert(sold->item_name);
    SCOPED_TRACE(sold->item_name);
    int index = -1;
    for (size_t i = 0; i < manager->guns_template.size(); ++i) {
      gc::GameObject* probe = world.instantiate(manager->guns_template[i], {50, 50, 0});
      if (probe->get_component<gun_object>()->item_name == sold->item_name) index = static_cast<int>(i);
      world.destroy(probe);
    }
    ASSERT_GE(index, 0) << "sold but not in the catalogue";
    EXPECT_NE(index + 1, manager->prev_gun) << "the start weapon is free";
    gc::GameObject* probe = world.instantiate(manager->guns_template[index], {50, 50, 0});
    EXPECT_EQ(sold->damage, gc::int_text(manager->guns_damage[index]));
    EXPECT_EQ(sold->magazine_size, std::to_string(probe->get_component<gun_object>()->magazine));
    EXPECT_EQ(std::stof(sold->reload_t), manager->reload_time[index]);
    EXPECT_EQ(sold->reload_t.substr(sold->reload_t.size() - 2), " s");
    world.destroy(probe);
  }
  EXPECT_GE(for_sale.size(), 6u);

  // What the start room hands out (nothing bought: its rack lays nothing) is not sold.
  world.load_scene_now("roomStart");
  world.step_frame();
  int free_weapons = 0;
  for (gun_object* free : world.find_components<gun_object>()) {
    ++free_weapons;
    EXPECT_EQ(for_sale.count(free->item_name), 0u) << free->item_name;
  }
  EXPECT_GE(free_weapons, 1);
}

}  // namespace
