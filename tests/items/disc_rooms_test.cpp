// Where the discs and the gramophone are in a level: the boss room lays the disc of the chapter
// being played, and the start room has the one gramophone.
#include <gtest/gtest.h>

#include "dungeon/chapterScript.hpp"
#include "items/ChapterDisc.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/inventory_object.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

TEST(DiscRooms, TheBossRoomLaysTheDiscOfTheChapterBeingPlayed) {
  struct Case {
    int chapter;  // -1: no banner
    const char* disc;
  };
  const Case cases[] = {{1, "items/backpack/disc_1"},
                        {7, "items/backpack/disc_7"},
                        {0, "items/backpack/disc_0"},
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
    auto* spot = world.find_component<ChapterDisc>();
    ASSERT_TRUE(spot);
    std::vector<inventory_object*> discs = world.find_components<inventory_object>();
    if (!c.disc) {
      EXPECT_TRUE(discs.empty());
      continue;
    }
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0]->backpack_template.name, c.disc);
    EXPECT_EQ(discs[0]->game_object().parent(), &spot->game_object()) << "it goes with its room";
    EXPECT_EQ(discs[0]->transform().position(), spot->transform().position());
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
