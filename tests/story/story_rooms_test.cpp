// The story characters the rooms place for each chapter: the start room's warden asks for an
// item that lies in that very room and gives a world item back; the boss room's keeper talks
// once and stands close enough to the boss for its last words to wake it, clear of the doors;
// the tutorial has neither.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dungeon/Door.hpp"
#include "dungeon/chapterScript.hpp"
#include "items/inventory_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "story/DialogueManager.hpp"
#include "story/DialogueTrigger.hpp"

namespace {

constexpr int kChapters = 7;

class StoryRoomsTest : public ::testing::Test {
 protected:
  // A fresh world with the banner of `chapter`, `room` loaded and started.
  void load(const std::string& room, int chapter) {
    world.reset();  // the old world goes first: ending a world ends the running one
    world = std::make_unique<gc::World>();
    gc::install_physics(*world);
    gc::GameObject* banner = world->create_object("Chapter");
    banner->set_keep_alive(true);
    banner->add_component<chapterScript>()->cnum = chapter;
    world->load_scene_now(room);
    world->step_frame();
  }
  std::vector<DialogueTrigger*> characters() const { return world->find_components<DialogueTrigger>(); }
  // Every dialogue of a character names both speakers, shows both portraits and says something.
  static void expect_spoken(const DialogueTrigger& c) {
    for (const Dialogue& d : c.dialogue) {
      EXPECT_FALSE(d.first.empty());
      EXPECT_FALSE(d.second.empty());
      EXPECT_TRUE(d.first_sprite) << d.first;
      EXPECT_TRUE(d.second_sprite) << d.second;
      EXPECT_FALSE(d.sentences.empty()) << d.first;
    }
  }

  std::unique_ptr<gc::World> world;
};

TEST_F(StoryRoomsTest, EachChaptersWardenAsksForSomethingInTheStartRoomAndGivesAWorldItem) {
  std::set<std::string> asked;
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    load("roomStart", chapter);
    ASSERT_EQ(characters().size(), 1u);
    const DialogueTrigger& warden = *characters()[0];
    expect_spoken(warden);
    EXPECT_EQ(warden.dialogue.size(), 2u);  // the asking, and the answer to the brought item
    EXPECT_TRUE(warden.bringItem);
    std::set<std::string> lying_here;
    for (const inventory_object* item : world->find_components<inventory_object>()) lying_here.insert(item->item_name);
    EXPECT_TRUE(lying_here.count(warden.bringItem_name)) << warden.bringItem_name;
    asked.insert(warden.bringItem_name);

    ASSERT_TRUE(warden.giveItem);
    ASSERT_TRUE(warden.gift);
    gc::GameObject* gift = world->instantiate(warden.gift, {0, 0, 0});
    EXPECT_TRUE(gift->get_component<inventory_object>()) << warden.gift.name << " is not an item to take";
    auto* area = warden.get_component<gc::CircleCollider>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->is_trigger());
  }
  EXPECT_GE(asked.size(), 2u) << "the chapters ask for different things";
}

TEST_F(StoryRoomsTest, EachChaptersKeeperTalksOnceWithinTheBossWakeOfTheBossSpotAndClearOfTheDoors) {
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    load("roomEnd", chapter);
    ASSERT_EQ(characters().size(), 1u);
    const DialogueTrigger& keeper = *characters()[0];
    expect_spoken(keeper);
    ASSERT_EQ(keeper.dialogue.size(), 1u);  // its only dialogue is its last: it wakes the boss
    EXPECT_TRUE(keeper.playOnce);
    EXPECT_FALSE(keeper.bringItem);
    auto* area = keeper.get_component<gc::CircleCollider>();
    ASSERT_TRUE(area);
    gc::GameObject* boss_spot = nullptr;
    for (gc::GameObject* o : world->objects())
      if (o->name() == "BossSpot") boss_spot = o;
    ASSERT_TRUE(boss_spot);
    const gc::Vec2 at = keeper.transform().position().xy();
    // Wherever in its area the avatar stands when the talk ends, the boss's gun is in reach.
    const float farthest = gc::distance(at, boss_spot->transform().position().xy()) + area->radius() + 0.5f;
    EXPECT_LE(farthest, DialogueManager{}.bossWakeDistance);
    const std::vector<Door*> doors = world->find_components<Door>();
    EXPECT_EQ(doors.size(), 4u);
    for (const Door* door : doors) {
      const gc::Vec2 d = door->transform().position().xy();
      EXPECT_GT(gc::distance(at, d), area->radius() + 1.1f) << "too close to a door at " << d.x << ", " << d.y;
    }
  }
}

TEST_F(StoryRoomsTest, TheTutorialHasNoCharactersInItsRooms) {
  for (const char* room : {"roomStart", "roomEnd"}) {
    SCOPED_TRACE(room);
    load(room, 0);
    EXPECT_TRUE(characters().empty());
  }
}

}  // namespace
