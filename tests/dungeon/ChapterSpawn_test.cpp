// A per-chapter spot places the template of the chapter being played, under itself, and
// nothing when the chapter is unknown, out of its list or left empty in it.
#include "dungeon/ChapterSpawn.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "dungeon/chapterScript.hpp"
#include "platform/core/engine.hpp"

namespace {

gc::TemplateRef fixture(gc::World& world, const std::string& name) {
  return gc::TemplateRef{name, &world.assets().template_blueprint(name)};
}

TEST(ChapterSpawn, PlacesTheTemplateOfTheChapterBeingPlayed) {
  struct Case {
    int chapter;           // -1: no banner
    const char* expected;  // the object placed, or none
  };
  const Case cases[] = {{0, "npc_a"}, {2, "npc_c"}, {1, nullptr}, {3, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    gc::World world;
    world.assets().set_roots(
        {std::filesystem::path(GATECRAWL_TEST_DIR) / "dungeon/fixtures", gc::AssetStore::default_root()});
    if (c.chapter >= 0) world.create_object("Chapter")->add_component<chapterScript>()->cnum = c.chapter;
    gc::GameObject* spot = world.create_object("Spot");
    spot->transform().set_position({2, -1, 0});
    auto* spawn = spot->add_component<ChapterSpawn>();
    // Chapter 1 has nothing in this spot.
    spawn->templates = {fixture(world, "test/npc_a"), gc::TemplateRef{}, fixture(world, "test/npc_c")};
    world.step_frame();
    if (!c.expected) {
      EXPECT_FALSE(spawn->spawned);
      EXPECT_TRUE(spot->children().empty());
      continue;
    }
    ASSERT_TRUE(spawn->spawned);
    EXPECT_EQ(spawn->spawned->name(), c.expected);
    EXPECT_EQ(spawn->spawned->parent(), spot) << "it goes with its room";
    EXPECT_EQ(spawn->spawned->transform().position(), spot->transform().position());
  }
}

}  // namespace
