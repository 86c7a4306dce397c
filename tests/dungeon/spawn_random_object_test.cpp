// The random-object picker: the last four entries are rare (14 of 50 first draws reach them),
// a short list is drawn whole rather than from an empty range, and one object is placed.
#include "dungeon/spawn_random_object.hpp"

#include <gtest/gtest.h>

#include "dressing_fixture.hpp"

namespace {

using dressing_test::fixture;

TEST(SpawnRandomObject, TheLastFourEntriesAreLeftOutOfTheCommonDraws) {
  struct Case {
    int count;
    int common_bound;  // the index bound of the 36 common first draws (0..35)
    int rare_bound;    // that of the 14 others (36..49)
  };
  const Case cases[] = {{5, 1, 5}, {9, 5, 9}, {4, 4, 4}, {2, 2, 2}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    int common = 0;
    for (int a = 0; a < 50; ++a) {
      const int bound = spawn_random_object::index_bound(a, c.count);
      EXPECT_EQ(bound, a <= 35 ? c.common_bound : c.rare_bound) << a;
      EXPECT_GE(bound, 1) << "every list of one or more entries can be drawn from";
      common += bound == c.common_bound;
    }
    if (c.common_bound != c.rare_bound) {
      EXPECT_EQ(common, 36);
    }
  }
}

TEST(SpawnRandomObject, PlacesOneEntryUnderItselfAndIsDone) {
  int first = 0, rare = 0;
  const int kStarts = 400;
  for (int n = 0; n < kStarts; ++n) {
    gc::World world;
    dressing_test::use_fixtures(world);
    gc::random::seed(static_cast<uint64_t>(n) + 1);
    gc::GameObject* spot = world.create_object("Spot");
    spot->transform().set_position({4, -3, 0});
    auto* picker = spot->add_component<spawn_random_object>();
    for (int i = 0; i < 5; ++i) picker->objects.push_back(fixture(world, "test/thing_" + std::to_string(i)));
    world.step_frame();
    ASSERT_EQ(spot->children().size(), 1u);
    ASSERT_TRUE(picker->spawned);
    EXPECT_EQ(picker->spawned->transform().position(), spot->transform().position());
    EXPECT_FALSE(picker->enabled());
    first += picker->spawned->name() == "thing_0";
    rare += picker->spawned->name() != "thing_0";
  }
  // Entry 0 comes out in 36/50 + 14/50 x 1/5 = 77.6 % of starts; the rest share 22.4 %.
  EXPECT_NEAR(first / double(kStarts), 0.776, 0.07);
  EXPECT_GT(rare, 0);

  gc::World world;
  auto* empty = world.create_object("Empty")->add_component<spawn_random_object>();
  world.step_frame();
  EXPECT_FALSE(empty->spawned);
  EXPECT_TRUE(empty->game_object().children().empty());
}

}  // namespace
