// The chapter-keyed dressing of a room: the start room's variant, the floor and the door
// colour all take the entry of the chapter on the summary screen (its number - 1), and leave
// the room as it is for a chapter they list nothing for.
#include <gtest/gtest.h>

#include "dressing_fixture.hpp"
#include "dungeon/DoorColor.hpp"
#include "dungeon/SpawnGrid.hpp"
#include "dungeon/SpawnStartTemplate.hpp"

namespace {

using dressing_test::fixture;

TEST(ChapterDressing, EveryChapterKeyedPieceTakesTheEntryOfTheChapterBeingPlayed) {
  struct Case {
    int summary_num;  // -1: no summary screen
    int entry;        // the entry expected, -1 for none
  };
  const Case cases[] = {{3, 2}, {1, 0}, {4, 3}, {5, -1}, {0, -1}, {-1, -1}};
  const gc::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const char* things[] = {"thing_0", "thing_1", "thing_2", "thing_3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary_num);
    gc::World world;
    dressing_test::use_fixtures(world);
    if (c.summary_num >= 0) dressing_test::play_chapter(world, c.summary_num);
    std::vector<gc::TemplateRef> four;
    for (const char* t : things) four.push_back(fixture(world, std::string("test/") + t));

    gc::GameObject* start = world.create_object("StartSpot");
    start->transform().set_position({-1, 2, 0});
    start->add_component<SpawnStartTemplate>()->templates = four;
    gc::GameObject* floor = world.create_object("FloorSpot");
    floor->transform().set_position({3, 0, 0});
    auto* grid = floor->add_component<SpawnGrid>();
    grid->grids = four;
    gc::GameObject* piece = world.create_object("DoorPiece");
    auto* tinted = piece->add_component<gc::SpriteRenderer>();
    auto* doors = world.create_object("Doors")->add_component<DoorColor>();
    doors->colors.assign(std::begin(colors), std::end(colors));
    doors->sprites = {tinted, nullptr};  // an entry whose piece is gone is passed over
    world.step_frame();

    EXPECT_FALSE(grid->enabled());
    EXPECT_FALSE(doors->enabled());
    for (gc::GameObject* spot : {start, floor}) {
      if (c.entry < 0) {
        EXPECT_TRUE(spot->children().empty()) << spot->name();
        continue;
      }
      ASSERT_EQ(spot->children().size(), 1u) << spot->name();
      const gc::GameObject* placed = spot->children().front();
      EXPECT_EQ(placed->name(), things[c.entry]);
      EXPECT_EQ(placed->transform().position(), spot->transform().position()) << "placed where the spot stands";
    }
    const gc::Color expected = c.entry < 0 ? gc::Color{1, 1, 1, 1} : colors[c.entry];
    EXPECT_EQ(tinted->color.r, expected.r);
    EXPECT_EQ(tinted->color.g, expected.g);
    EXPECT_EQ(tinted->color.b, expected.b);
  }
}

}  // namespace
