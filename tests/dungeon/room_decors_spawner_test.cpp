// A room's scattered decoration: how many attempts it makes, where wall pictures may go (on
// a wall, clear of its middle, off the light spots and off each other), the floor refusal by
// "floor" objects, and when a light and a furnishing are placed.
#include "dungeon/room_decors_spawner.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "common/tags.hpp"
#include "dressing_fixture.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

using dressing_test::fixture;

// A room's middle away from the origin, as a room stands at its cell.
const gc::Vec3 kRoom{36, -10, 0};

struct Spawner {
  gc::World world;
  gc::GameObject* object = nullptr;
  room_decors_spawner* spawner = nullptr;

  explicit Spawner(const char* decor = "test/plain_deco", uint64_t seed = 1) {
    dressing_test::use_fixtures(world);
    gc::random::seed(seed);
    object = world.create_object("Decors");
    object->transform().set_position(kRoom);
    spawner = object->add_component<room_decors_spawner>();
    spawner->decor = fixture(world, decor);
    spawner->wall_decors = {gc::SpriteRef{"tiles/wall"}};
    spawner->floor_decors = {gc::SpriteRef{"tiles/floor:1"}};
  }
  // The decoration pieces placed, by the layer their picture lies on.
  int pieces(const char* layer) const {
    int n = 0;
    for (const gc::GameObject* child : object->children())
      if (const auto* r = child->get_component<gc::SpriteRenderer>()) n += r->sorting_layer == layer;
    return n;
  }
  int named(const char* name) const {
    int n = 0;
    for (const gc::GameObject* child : object->children()) n += child->name() == name;
    return n;
  }
};

TEST(RoomDecorsSpawner, MakesAsManyAttemptsAsItIsGivenWhenNothingIsInTheWay) {
  struct Case {
    int walls, floors;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{0, 4}, Case{3, 5}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.walls << " wall, " << c.floors << " floor attempts");
    Spawner s;
    s.spawner->spawn = false;
    s.spawner->decors_max = c.walls;
    s.spawner->floor_decors_max = c.floors;
    s.world.step_frame();
    EXPECT_EQ(s.pieces("Objects"), c.walls);
    EXPECT_EQ(s.pieces("Floor"), c.floors);
    EXPECT_FALSE(s.spawner->enabled()) << "it dresses its room once";
  }
}

TEST(RoomDecorsSpawner, WallCandidatesLieOnTheirWallClearOfItsMiddle) {
  // Every drawn offset on every wall: a top or bottom picture at least 2.5 units left or right
  // of the middle, a side one at least 2.5 above or below it, each turned to face the room.
  struct Wall {
    int wall;
    float angle;
  };
  const Wall walls[] = {{0, 0}, {1, 90}, {2, 180}, {3, 270}};
  const gc::Vec3 p{18, 10, 0};
  for (const Wall w : walls)
    for (int x : {-7, -6, -5, -4, -3, -2, 2, 3, 4, 5, 6})
      for (int y : {-3, -2, 2}) {
        SCOPED_TRACE(testing::Message() << "wall " << w.wall << " x " << x << " y " << y);
        float angle = -1;
        const gc::Vec3 c = room_decors_spawner::wall_candidate(p, x, y, w.wall, angle);
        EXPECT_EQ(angle, w.angle);
        const bool row = w.wall == 0 || w.wall == 2;
        const float across = row ? c.y - p.y : c.x - p.x;
        const float along = row ? c.x - p.x : c.y - p.y;
        EXPECT_EQ(std::abs(across), row ? 4.5f : 8.5f);
        EXPECT_GE(std::abs(along), 2.5f);
        EXPECT_EQ(along, row ? (x <= -2 ? x - 0.5f : x + 0.5f) : (y <= -2 ? y - 0.5f : y + 0.5f));
      }
  // And the pictures a room gets over many starts all keep to that.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Spawner s("test/plain_deco", seed);
    s.spawner->spawn = false;
    s.spawner->decors_max = 4;
    s.world.step_frame();
    for (const gc::GameObject* piece : s.object->children()) {
      const gc::Vec3 d = piece->transform().position() - kRoom;
      const bool row = std::abs(std::abs(d.y) - 4.5f) < 1e-3f;
      EXPECT_TRUE(row || std::abs(std::abs(d.x) - 8.5f) < 1e-3f) << d.x << ", " << d.y;
      EXPECT_GE(std::abs(row ? d.x : d.y), 2.5f - 1e-3f) << d.x << ", " << d.y;
    }
  }
}

TEST(RoomDecorsSpawner, WallCheckRefusesTakenSpotsAndLightSpotsOnceAnyDecorationIsAbout) {
  struct Case {
    const char* what;
    bool decoration_about;  // a "wall_decor" object stands at (kRoom + taken)
    gc::Vec3 taken;
    gc::Vec3 candidate;  // offset from the room's middle
    bool refused;
  };
  const Case cases[] = {
      {"nothing about: not even a light spot is refused", false, {}, {5.5f, 4.5f, 0}, false},
      {"a light spot on the top wall", true, {-2.5f, -4.5f, 0}, {5.5f, 4.5f, 0}, true},
      {"a light spot on the bottom wall", true, {-2.5f, -4.5f, 0}, {-5.5f, -4.5f, 0}, true},
      {"the taken spot itself", true, {-2.5f, -4.5f, 0}, {-2.5f, -4.5f, 0}, true},
      {"a free spot beside it", true, {-2.5f, -4.5f, 0}, {-3.5f, -4.5f, 0}, false},
      {"a free spot on a side wall", true, {-2.5f, -4.5f, 0}, {8.5f, 2.5f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spawner s;
    if (c.decoration_about) {
      gc::GameObject* taken = s.world.create_object("Taken");
      taken->set_tag(tags::wall_decor);
      taken->transform().set_position(kRoom + c.taken);
    }
    EXPECT_EQ(s.spawner->wall_refused(kRoom, kRoom + c.candidate), c.refused);
  }
}

TEST(RoomDecorsSpawner, PicturesThatMarkTheirSpotsNeverShareOneAndKeepOffTheLights) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Spawner s("test/deco", seed);
    s.spawner->torch = {fixture(s.world, "test/light")};
    s.spawner->decors_max = 12;
    s.world.step_frame();
    ASSERT_EQ(s.named("light"), 1);
    std::vector<gc::Vec3> spots;
    for (const gc::GameObject* piece : s.object->children()) {
      if (piece->name() != "deco") continue;
      const gc::Vec3 d = piece->transform().position() - kRoom;
      EXPECT_GT(std::abs(std::abs(d.x) - 5.5f), 1e-3f) << "on a light spot at " << d.x;
      for (const gc::Vec3& other : spots) EXPECT_GT(gc::distance(other, d), 1e-3f);
      spots.push_back(d);
    }
    EXPECT_GE(spots.size(), 1u);
    EXPECT_LE(spots.size(), 12u);
  }
}

TEST(RoomDecorsSpawner, FloorCandidateIsRefusedWhereverAFloorObjectSharesItsX) {
  Spawner s;
  gc::GameObject* floor = s.world.create_object("FloorMark");
  floor->set_tag(tags::floor);
  floor->transform().set_position(kRoom + gc::Vec3{2, 30, 0});  // far off in y: only x counts
  for (int b = -3; b < 3; ++b) {
    EXPECT_TRUE(s.spawner->floor_refused(kRoom + gc::Vec3{2, float(b), 0})) << b;
    EXPECT_FALSE(s.spawner->floor_refused(kRoom + gc::Vec3{1, float(b), 0})) << b;
  }
  // With every column of the floor marked, no floor picture is placed at all.
  Spawner full;
  for (int a = -6; a < 6; ++a) {
    gc::GameObject* mark = full.world.create_object("FloorMark");
    mark->set_tag(tags::floor);
    mark->transform().set_position(kRoom + gc::Vec3{float(a), 0, 0});
  }
  full.spawner->spawn = false;
  full.spawner->floor_decors_max = 20;
  full.world.step_frame();
  EXPECT_EQ(full.pieces("Floor"), 0);
}

TEST(RoomDecorsSpawner, PlacesALightAndAFurnishingOnlyWhenAskedTo) {
  struct Case {
    bool spawn, spawn_template, with_furnishing;
    int lights, furnishings;
  };
  const Case cases[] = {
      {true, true, true, 1, 1}, {true, false, true, 1, 0}, {false, true, true, 0, 0}, {true, true, false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spawn << c.spawn_template << c.with_furnishing);
    Spawner s;
    s.spawner->spawn = c.spawn;
    s.spawner->spawn_template = c.spawn_template;
    s.spawner->torch = {fixture(s.world, "test/light")};
    if (c.with_furnishing)
      s.spawner->objects_template = {fixture(s.world, "test/thing_0"), fixture(s.world, "test/thing_0")};
    s.world.step_frame();
    EXPECT_EQ(s.named("light"), c.lights);
    EXPECT_EQ(s.named("thing_0"), c.furnishings);
    for (const gc::GameObject* child : s.object->children())
      EXPECT_EQ(child->transform().position(), kRoom) << child->name() << " is placed at the spawner";
  }
}

}  // namespace

namespace {

// The dressing draws from a stream of its own: a dressed room leaves the game's next draw
// where it was, and the same seed dresses a room the same way.
TEST(RoomDecorsSpawner, SameSeedSameDressingAndTheGamesDrawsUntouched) {
  auto dressed = [](bool dress, uint64_t& next_game_draw) {
    Spawner s("test/plain_deco", 9);
    if (!dress) s.spawner->set_enabled(false);
    s.spawner->decors_max = 6;
    s.spawner->floor_decors_max = 6;
    s.world.step_frame();
    std::vector<gc::Vec3> spots;
    for (const gc::GameObject* piece : s.object->children()) spots.push_back(piece->transform().position());
    next_game_draw = gc::random::next_u64();
    return spots;
  };
  uint64_t plain = 0, first = 0, second = 0;
  dressed(false, plain);
  const std::vector<gc::Vec3> a = dressed(true, first), b = dressed(true, second);
  EXPECT_EQ(first, plain) << "dressing a room moved the game's own draws";
  EXPECT_EQ(second, plain);
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a, b);
}

}  // namespace
