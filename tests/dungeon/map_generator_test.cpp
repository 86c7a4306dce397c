// The spawn-point room chain: the index drawn into a side's room list as the chain grows, a
// spawn point placing one room of its side's list, once, and counting it, a spawn point
// giving way to one that has acted, and a grown room going again over the start room.
#include "dungeon/map_generator.hpp"

#include <gtest/gtest.h>

#include "common/tags.hpp"
#include "dressing_fixture.hpp"
#include "dungeon/destroyer.hpp"
#include "platform/physics/physics.hpp"

namespace {

using dressing_test::fixture;

TEST(MapGenerator, IndexDrawFollowsHowManyRoomsTheChainHas) {
  struct Case {
    int length, counter;
    int per_index[4];  // how many of the 100 draws give each index
  };
  const Case cases[] = {
      {3, 0, {0, 81, 19, 0}},
      {3, 10, {0, 81, 19, 0}},
      {3, 11, {11, 10, 79, 0}},
      {3, 24, {11, 10, 79, 0}},
      {3, 25, {71, 20, 9, 0}},
      {3, 30, {71, 20, 9, 0}},
      {4, 0, {0, 81, 10, 9}},
      {6, 12, {11, 10, 35, 44}},
      {4, 30, {71, 10, 10, 9}},
      // Lists too short for the table keep to their last entry.
      {2, 0, {0, 100, 0, 0}},
      {1, 30, {100, 0, 0, 0}},
      {2, 30, {71, 29, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " entries after " << c.counter << " rooms");
    int per_index[4] = {};
    for (int r = 0; r < 100; ++r) {
      const int index = map_generator::chance_for(r, c.length, c.counter);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, c.length);
      ++per_index[index];
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(per_index[i], c.per_index[i]) << "index " << i;
  }
}

TEST(MapGenerator, SpawnPointGrowsOneRoomOfItsSideAndCountsIt) {
  struct Case {
    int direction;
    bool last;
    const char* grown;  // the room expected at the spawn point, or none
  };
  // On a fresh chain every draw gives index 1 or 2; the side's lists hold thing_1 and thing_2
  // there, the other sides' lists other things.
  const Case cases[] = {{1, false, "up"},   {2, false, "right"}, {3, false, "down"},
                        {4, false, "left"}, {1, true, nullptr},  {0, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    gc::World world;
    dressing_test::use_fixtures(world);
    gc::GameObject* camera = world.create_object("MainCamera");
    camera->set_tag(tags::MainCamera);
    auto* lists = camera->add_component<map_sorted_templates>();
    auto side = [&](const char* a, const char* b) {
      return std::vector<gc::TemplateRef>{fixture(world, "test/thing_0"), fixture(world, a), fixture(world, b)};
    };
    lists->room_templates_up = side("test/thing_1", "test/thing_1");
    lists->room_templates_right = side("test/thing_2", "test/thing_2");
    lists->room_templates_down = side("test/thing_3", "test/thing_3");
    lists->room_templates_left = side("test/thing_4", "test/thing_4");
    const std::map<std::string, std::string> expected_thing{
        {"up", "thing_1"}, {"right", "thing_2"}, {"down", "thing_3"}, {"left", "thing_4"}};

    gc::GameObject* point = world.create_object("SpawnPoint");
    point->set_tag(tags::room_spawn);
    point->transform().set_position({18, 0, 0});
    auto* generator = point->add_component<map_generator>();
    generator->direction = c.direction;
    generator->last = c.last;
    world.run_frames(10);  // the first frame acts; the scheduled call after 0.1 s finds it done

    EXPECT_TRUE(generator->spawn);
    EXPECT_EQ(lists->counter, 1);
    int grown = 0;
    for (const char* thing : {"thing_0", "thing_1", "thing_2", "thing_3", "thing_4"})
      if (gc::GameObject* room = world.find_by_name(thing)) {
        ++grown;
        ASSERT_TRUE(c.grown);
        EXPECT_EQ(room->name(), expected_thing.at(c.grown));
        EXPECT_EQ(room->transform().position(), point->transform().position());
      }
    EXPECT_EQ(grown, c.grown ? 1 : 0);
  }
}

}  // namespace

namespace {

// Two things with overlapping box triggers, one of them on a kinematic body so that the pair
// reports contacts.
gc::GameObject* trigger_at(gc::World& world, const char* name, const std::string& tag, bool body) {
  gc::GameObject* o = world.create_object(name);
  o->set_tag(tag);
  o->transform().set_position({4, 2, 0});
  auto* box = o->add_component<gc::BoxCollider>();
  box->set_size({2, 2});
  box->set_trigger(true);
  if (body) o->add_component<gc::Rigidbody>()->set_body_type(gc::BodyType::kinematic);
  return o;
}

TEST(MapGenerator, SpawnPointMeetingOneThatActedGivesWayAndDestroyerLeavesTheStartRoom) {
  struct Case {
    const char* what;
    bool other_acted;             // the other spawn point has placed its room already
    const char* destroyer_meets;  // tag of what the destroyer's trigger meets
    bool point_stays, destroyer_stays;
  };
  const Case cases[] = {{"the other has acted; the start room", true, "start_room", false, false},
                        {"the other has not acted; another room", false, "wall", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc::World world;
    gc::install_physics(world);
    gc::GameObject* camera = world.create_object("MainCamera");
    camera->set_tag(tags::MainCamera);
    camera->add_component<map_sorted_templates>();  // empty lists: the points count, place nothing
    gc::GameObject* other = trigger_at(world, "Other", tags::room_spawn, true);
    other->add_component<map_generator>()->spawn = c.other_acted;
    gc::GameObject* point = trigger_at(world, "Point", tags::room_spawn, false);
    point->add_component<map_generator>()->direction = 1;
    gc::GameObject* grown = trigger_at(world, "Grown", tags::Untagged, true);
    grown->transform().set_position({40, 2, 0});
    grown->add_component<destroyer>();
    trigger_at(world, "Met", c.destroyer_meets, false)->transform().set_position({40, 2, 0});
    gc::Ref<gc::GameObject> point_ref = point, grown_ref = grown, other_ref = other;
    world.run_frames(5, 0.02f);
    EXPECT_EQ(static_cast<bool>(point_ref), c.point_stays);
    EXPECT_EQ(static_cast<bool>(grown_ref), c.destroyer_stays);
    EXPECT_TRUE(other_ref) << "the one that acted first stays";
  }
}

}  // namespace
