// Where the discs and the gramophone are in a level: nothing lies in the boss room at start;
// the boss of the chapter being played carries that chapter's disc and drops it, and the
// start room has the one gramophone.
#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "dungeon/ChapterSpawn.hpp"
#include "dungeon/chapterScript.hpp"
#include "enemies/EnemyHealth.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/inventory_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

TEST(DiscRooms, TheBossOfTheChapterBeingPlayedCarriesItsDisc) {
  struct Case {
    int chapter;  // -1: no banner
    const char* disc;
  };
  const Case cases[] = {{1, "items/world/disc_1"},
                        {7, "items/world/disc_7"},
                        {4, "items/world/disc_4"},
                        {0, nullptr},
                        {8, nullptr},
                        {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    gc::World world;
    gc::install_physics(world);
    if (c.chapter >= 0) {
      gc::GameObject* banner = world.create_object("Chapter");
      banner->set_keep_alive(true);
      banner->add_component<chapterScript>()->cnum = c.chapter;
    }
    world.load_scene_now("roomEnd");
    world.step_frame();
    ASSERT_TRUE(world.find_component<ChapterSpawn>());
    EXPECT_TRUE(world.find_components<inventory_object>().empty()) << "no disc lies in the room";
    gc::GameObject* boss = world.find_with_tag(tags::Boss);
    if (!c.disc) {
      EXPECT_FALSE(boss) << "no boss for chapter " << c.chapter;
      continue;
    }
    ASSERT_TRUE(boss);
    auto* health = boss->get_component<EnemyHealth>();
    ASSERT_TRUE(health);
    EXPECT_EQ(health->drop.name, c.disc);
  }
}

TEST(DiscRooms, TheStartRoomHasTheGramophone) {
  gc::World world;
  gc::install_physics(world);
  world.load_scene_now("roomStart");
  world.step_frame();
  ASSERT_EQ(world.find_components<GramophoneInGame>().size(), 1u);
  EXPECT_TRUE(world.find_with_tag("GramophoneInGame"));
}

}  // namespace
