// Ammunition pick-ups: straight into the reserve of the weapon in hand, else into the
// backpack, first fit, stacking onto an entry of the same kind; a full backpack leaves it.
#include "weapons/ammo_object.hpp"

#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "shots_fixture.hpp"
#include "weapons/Ammo_container.hpp"

namespace {

// Two ways lead to a pick-up here: ready() sets canPickUp by hand for tests that call pickUp()
// directly, while the later tests walk the avatar onto the ammunition and press E. Call backpack()
// first in either case, since label(), entries() and the stored_ helpers all read `inv`.
class AmmoObjectTest : public shots_test::ShotsFixture {
 protected:
  // The avatar waits at (10, 10), well away from the origin where the pick-ups are laid, so no
  // contact makes one ready before a test wants it.
  void SetUp() override {
    ShotsFixture::SetUp();
    avatar = make_avatar_object({10, 10});
  }

  // A backpack of n empty slots, each with its label, set up as the backpack leaves it.
  Inventory& backpack(int n) {
    // The lists are parallel: index i means the same slot in slot_objects, slots, canvas_slots and
    // isFull, so each must end up with n entries.
    inv = avatar->add_component<Inventory>();
    inv->set_enabled(false);
    for (int i = 0; i < n; ++i) {
      gc::GameObject* slot = world.create_object("Slot" + std::to_string(i));
      slot->add_component<inventory_slot>();
      world.create_object("Label", slot)->add_component<gc::Text>()->text = "Empty";
      inv->slot_objects.push_back(slot);
      inv->slots.push_back(slot);
      inv->canvas_slots.push_back(world.create_object("Frame" + std::to_string(i)));
    }
    inv->isFull.assign(n, false);
    inv->size = n;
    return *inv;
  }
  // Ammunition already in slot i.
  InventoryAmmoContainer* stored_ammo(int i, int type, int amount) {
    // The entry, the label and isFull are written together because they describe one state. With
    // amount 20 the label reads "Rifle ammo x20", the form a pick-up writes itself.
    gc::GameObject* slot = inv->slots[i].get();
    gc::GameObject* item = world.instantiate("test_ammo_item", slot->transform().position(), {}, slot);
    auto* entry = item->get_component<InventoryAmmoContainer>();
    entry->ammo_type = type;
    entry->ammo_amount = amount;
    entry->item_name = "Rifle";
    entry->slot_num = i;
    label(i)->text = "Rifle ammo x" + std::to_string(amount);
    inv->isFull[i] = true;
    return entry;
  }
  // An ordinary item (a potion) already in slot i.
  void stored_item(int i) {
    // The potion carries no InventoryAmmoContainer, so entries(i) stays empty although isFull[i]
    // is true.
    gc::GameObject* item = world.create_object("Potion", inv->slots[i].get());
    item->add_component<InventoryObjectContainer>()->item_name = "Potion";
    label(i)->text = "Potion";
    inv->isFull[i] = true;
  }
  // The next case builds its own.
  void clear_backpack() {
    // Destruction takes effect with the frame run at the end. After this `inv` must not be used
    // until backpack() sets it again.
    for (gc::Ref<gc::GameObject> s : inv->slots) world.destroy(s.get());
    world.destroy(inv);
    frames();
  }
  gc::Text* label(int i) { return inv->slots[i]->get_component_in_children<gc::Text>(true); }
  std::vector<InventoryAmmoContainer*> entries(int i) {
    return inv->slots[i]->get_components_in_children<InventoryAmmoContainer>(true);
  }

  // Cartridges on the floor, started, with the player standing on them.
  ammo_object* ready(int type, int amount, const std::string& name = "Rifle") {
    // The values go in before the frame that starts the object. canPickUp is set after it by hand,
    // because the avatar is elsewhere and no contact would do it.
    auto* a = world.instantiate("test_ammo_pickup", {0, 0, 0})->get_component<ammo_object>();
    a->ammo_type = type;
    a->ammo_amount = amount;
    a->item_name = name;
    frames();
    a->canPickUp = true;
    return a;
  }
  // Writes the manager's fields directly, so no weapon is dropped or shown. `actual` is the
  // weapon's index, compared with ammo_type, and -1 means bare hands.
  void hold(int actual, int ammo, int maxammo, int magazine) {
    weapons->actual_gun = actual;
    weapons->ammo = ammo;
    weapons->maxammo = maxammo;
    weapons->magazine = magazine;
  }

  // Both are owned by the world; `inv` is null until backpack() is called.
  gc::GameObject* avatar = nullptr;
  Inventory* inv = nullptr;
};

TEST_F(AmmoObjectTest, AmmunitionOfTheWeaponInHandGoesIntoItsReserve) {
  backpack(2);
  // Index 2 matches ammunition type 2, so the reserve grows from 10 to 10 + 30 = 40 and the
  // backpack is passed over.
  hold(2, 7, 10, 30);
  ammo_object* a = ready(2, 30);
  // Taken before the pick-up, because `a` must not be read once pickUp() has destroyed its object.
  gc::Ref<gc::GameObject> o = &a->game_object();
  gc::GameObject* before = latest_play();
  a->pickUp();
  EXPECT_EQ(weapons->maxammo, 40);
  EXPECT_EQ(weapons->ammo, 7) << "the magazine waits for the next reload";
  EXPECT_TRUE(gone(o));
  EXPECT_TRUE(entries(0).empty());
  EXPECT_FALSE(inv->isFull[0]);
  EXPECT_EQ(label(0)->text, "Empty");
  EXPECT_EQ(latest_play(), before) << "no sound";
}

TEST_F(AmmoObjectTest, OtherAmmunitionGoesIntoTheFirstFreeSlotWithTheFloorIcon) {
  for (int in_hand : {-1, 3}) {  // bare hands have no ammunition of their own
    SCOPED_TRACE(in_hand);
    backpack(2);
    hold(in_hand, 7, 10, 30);
    ammo_object* a = ready(2, 30);
    gc::Ref<gc::GameObject> o = &a->game_object();
    // Copied now, as the renderer it comes from goes with the pick-up.
    gc::SpriteRef icon = a->get_component<gc::SpriteRenderer>()->sprite;
    ASSERT_TRUE(icon);
    a->pickUp();
    EXPECT_TRUE(gone(o));
    EXPECT_EQ(weapons->maxammo, 10);
    ASSERT_EQ(entries(0).size(), 1u);
    InventoryAmmoContainer* entry = entries(0).front();
    EXPECT_EQ(entry->ammo_type, 2);
    EXPECT_EQ(entry->ammo_amount, 30);
    EXPECT_EQ(entry->item_name, "Rifle");
    EXPECT_EQ(entry->slot_num, 0);
    EXPECT_EQ(entry->get_component<gc::Image>()->sprite.sheet, icon.sheet);
    EXPECT_EQ(entry->get_component<gc::Image>()->sprite.name, icon.name);
    EXPECT_EQ(label(0)->text, "Rifle ammo x30");
    EXPECT_EQ(inv->isFull, (std::vector<bool>{true, false}));
    EXPECT_TRUE(entries(1).empty());
    // Without this the second round would add another Inventory to the same avatar.
    clear_backpack();
  }
}

// The slots are tried in order and the first usable one wins. Free slot 0 therefore takes the 10,
// although slot 1 holds the same type and could have become 20 + 10 = 30.
TEST_F(AmmoObjectTest, AFreeSlotBeforeAMatchingOneGetsANewEntry) {
  backpack(2);
  hold(-1, 0, 0, 0);
  InventoryAmmoContainer* kept = stored_ammo(1, 5, 20);
  ready(5, 10)->pickUp();
  ASSERT_EQ(entries(0).size(), 1u);
  EXPECT_EQ(entries(0).front()->ammo_amount, 10);
  EXPECT_EQ(entries(0).front()->slot_num, 0);
  EXPECT_EQ(kept->ammo_amount, 20);
  EXPECT_EQ(label(0)->text, "Rifle ammo x10");
  EXPECT_EQ(label(1)->text, "Rifle ammo x20");
  EXPECT_EQ(inv->isFull, (std::vector<bool>{true, true}));
}

TEST_F(AmmoObjectTest, CartridgesStackOntoTheFirstEntryOfTheirKind) {
  struct Case {
    const char* what;
    int slots;
    bool potion_first;  // slot 0 holds an ordinary item, the ammunition is in slot 1
  };
  // In the second case slot 0 is full and has no ammunition entry, so the search goes on to slot
  // 1. Both cases end with one entry of 20 + 10 = 30.
  for (Case c : {Case{"in the first slot", 1, false}, Case{"behind a full slot", 2, true}}) {
    SCOPED_TRACE(c.what);
    backpack(c.slots);
    hold(-1, 0, 0, 0);
    int at = c.potion_first ? 1 : 0;
    if (c.potion_first) stored_item(0);
    InventoryAmmoContainer* stack = stored_ammo(at, 5, 20);
    ammo_object* a = ready(5, 10);
    gc::Ref<gc::GameObject> o = &a->game_object();
    a->pickUp();
    EXPECT_TRUE(gone(o));
    EXPECT_EQ(stack->ammo_amount, 30);
    EXPECT_EQ(entries(at).size(), 1u);
    EXPECT_EQ(label(at)->text, "Rifle ammo x30");
    if (c.potion_first) {
      EXPECT_EQ(label(0)->text, "Potion");
    }
    clear_backpack();
  }
}

TEST_F(AmmoObjectTest, AnEntryUsedUpThisFrameTakesNoMoreCartridges) {
  backpack(1);
  hold(-1, 0, 0, 0);
  InventoryAmmoContainer* used = stored_ammo(0, 5, 20);
  // What using it does: the slot is free again and the item goes at the end of the frame.
  inv->isFull[0] = false;
  world.destroy(&used->game_object());
  ready(5, 10)->pickUp();
  std::vector<InventoryAmmoContainer*> live;
  for (InventoryAmmoContainer* e : entries(0))
    if (!e->game_object().destroy_pending()) live.push_back(e);
  // A new entry of 10, not 20 + 10 = 30 on the used one.
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live.front()->ammo_amount, 10);
  EXPECT_TRUE(inv->isFull[0]);
}

TEST_F(AmmoObjectTest, AFullBackpackLeavesItOnTheFloorReady) {
  backpack(2);
  // Nothing can take type 5: the hand has index 1, slot 0 holds a potion and slot 1 holds type 3.
  hold(1, 0, 0, 0);
  stored_item(0);
  stored_ammo(1, 3, 12);
  ammo_object* a = ready(5, 10);
  gc::Ref<gc::GameObject> o = &a->game_object();
  a->pickUp();
  EXPECT_FALSE(gone(o));
  EXPECT_TRUE(a->canPickUp);
  EXPECT_EQ(entries(1).front()->ammo_amount, 12);
  EXPECT_EQ(entries(0).size(), 0u);
  EXPECT_EQ(label(1)->text, "Rifle ammo x12");
  // And it is taken once a slot is free.
  world.destroy(inv->slots[0]->children().front());
  inv->isFull[0] = false;
  frames();
  // The refused attempt left canPickUp set, so the same object can be tried again without a new
  // ready().
  a->pickUp();
  EXPECT_TRUE(gone(o));
  EXPECT_EQ(entries(0).size(), 1u);
}

TEST_F(AmmoObjectTest, LabelsOnTheFloorAndInTheSlotNameTheKindAndTheCount) {
  struct Case {
    const char* name;
    int amount;
    const char* label;
  };
  const Case cases[] = {
      {"Rifle", 30, "Rifle ammo x30"}, {"Shells", 8, "Shells ammo x8"}, {"Darts", 125, "Darts ammo x125"}};
  backpack(3);
  hold(-1, 0, 0, 0);
  // Types 0, 1 and 2 never match each other or the bare hands, so round i finds the slots before i
  // full and lands in slot i.
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    auto* a = world.instantiate("test_ammo_pickup", {0, 0, 0})->get_component<ammo_object>();
    a->ammo_type = i;
    a->ammo_amount = c.amount;
    a->item_name = c.name;
    avatar->transform().set_position({0, 0, 0});
    // Several frames, so that the contact with the avatar has begun and made the pick-up ready.
    frames(4);
    ASSERT_TRUE(a->canPickUp);
    EXPECT_TRUE(a->sprite->active_self());
    EXPECT_EQ(a->text->get_component<gc::Text>()->text, c.label);
    // This only queues the key; the frame after it does the taking.
    tap_next_frame(gc::Key::E);
    frames();
    EXPECT_EQ(label(i)->text, c.label);
    // Stepping away lets the next pick-up be laid at the origin with its values set before the
    // avatar touches it.
    avatar->transform().set_position({10, 10, 0});
    frames(2);
  }
}

TEST_F(AmmoObjectTest, LeavingHidesThePromptAndEThenTakesNothing) {
  backpack(1);
  hold(-1, 0, 0, 0);
  auto* a = world.instantiate("test_ammo_pickup", {0, 0, 0})->get_component<ammo_object>();
  gc::Ref<gc::GameObject> o = &a->game_object();
  avatar->transform().set_position({0, 0, 0});
  frames(4);
  ASSERT_TRUE(a->canPickUp);
  avatar->transform().set_position({10, 10, 0});
  frames(2);
  EXPECT_FALSE(a->canPickUp);
  EXPECT_FALSE(a->sprite->active_self());
  tap_next_frame(gc::Key::E);
  frames();
  // The direct call is refused as well as the key, because pickUp() itself depends on canPickUp.
  a->pickUp();
  EXPECT_FALSE(gone(o));
  EXPECT_FALSE(inv->isFull[0]);
}

TEST(AmmoContainerTest, AnEnemyGunDropsItsOwnEntryElseTheFirst) {
  gc::World world;
  world.assets().set_roots({GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
  auto* table = world.create_object("Ammo")->add_component<Ammo_container>();
  EXPECT_FALSE(table->for_enemy_gun(0)) << "an empty table drops nothing";
  gc::TemplateRef rifle{"test_ammo_pickup", &world.assets().template_blueprint("test_ammo_pickup")};
  gc::TemplateRef item{"test_ammo_item", &world.assets().template_blueprint("test_ammo_item")};
  // The middle entry is left blank, to tell a gun without ammunition of its own from one beyond
  // the table.
  table->ammo = {rifle, gc::TemplateRef{}, item};
  struct Case {
    int gun;
    const char* drops;
  };
  // Guns 0 and 2 have their own entries. Gun 1 meets the blank one, 3 is past the end and -1 is
  // below the start, so these three fall back to entry 0.
  for (Case c : {Case{0, "test_ammo_pickup"}, Case{1, "test_ammo_pickup"}, Case{2, "test_ammo_item"},
                 Case{3, "test_ammo_pickup"}, Case{-1, "test_ammo_pickup"}})
    EXPECT_EQ(table->for_enemy_gun(c.gun).name, c.drops) << c.gun;
}

}  // namespace
