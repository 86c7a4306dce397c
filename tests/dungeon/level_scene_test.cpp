// The game's own first scene and level scene, end to end with fixed seeds: the hub's gate of
// chapter 1 (and, with chapter 6 won, of chapter 7) builds its chapter and releases the
// player in the start room.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "dungeon/DungeonGenerator.hpp"
#include "dungeon/minimap.hpp"
#include "dungeon_fixture.hpp"
#include "flow/SceneChanger.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "weapons/guns.hpp"

namespace dungeon_test {
namespace {

// The avatar walking into a gate, as its trigger reports it.
void enter(SceneChanger& gate) {
  gc::Contact contact;
  contact.other_tag = "Player";
  gate.on_trigger_begin(contact);
}

// The hub's gate that starts `chapter`.
SceneChanger* gate_of(gc::World& world, int chapter) {
  for (SceneChanger* g : world.find_components<SceneChanger>())
    if (g->num == chapter - 1) return g;
  return nullptr;
}

struct LevelCase {
  uint64_t seed;
  int chapter;
};

class LevelSceneTest : public DungeonFixture, public ::testing::WithParamInterface<LevelCase> {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    world.assets().set_roots({gc::AssetStore::default_root()});
    gc::random::seed(GetParam().seed);
    // The tutorial is done and the chapter before this one won: the first scene is the hub.
    gc::SettingsStore& store = world.service<gc::SettingsStore>();
    const int before = GetParam().chapter - 1;
    if (before > 0) store.set_int("discNum" + std::to_string(before), before);
    world.load_scene_now("Boot");
    world.step_frame();
    SceneChanger* gate = gate_of(world, GetParam().chapter);
    ASSERT_NE(gate, nullptr);
    enter(*gate);
  }
};

TEST_P(LevelSceneTest, BuildsEveryRoomAndReleasesThePlayerInTheStartRoom) {
  ASSERT_GE(run_until_released(), 0);
  RoomController& c = controller();
  EXPECT_EQ(banner().cnum, GetParam().chapter);
  EXPECT_EQ(world.find_component<SummaryUI>()->num, GetParam().chapter);
  const std::vector<GridPosition>& walk = world.find_component<DungeonGenerator>()->dungeonRooms;
  std::set<std::pair<int, int>> cells{{0, 0}};
  for (GridPosition p : walk) cells.insert({p.x, p.y});
  ASSERT_EQ(c.loadedRooms.size(), cells.size());

  // Every room under its name at its cell; the boss room at a farthest cell, registered last.
  float farthest = 0;
  for (auto [x, y] : cells) farthest = std::max(farthest, std::sqrt(static_cast<float>(x * x + y * y)));
  for (size_t i = 0; i < c.loadedRooms.size(); ++i) {
    Room* r = c.loadedRooms[i].get();
    ASSERT_NE(r, nullptr);
    std::string kind = i == 0 ? "Start" : (i + 1 == c.loadedRooms.size() ? "End" : "Empty");
    EXPECT_EQ(r->game_object().name(), "room-" + kind + " " + std::to_string(r->X) + ", " + std::to_string(r->Y));
    EXPECT_TRUE(cells.count({r->X, r->Y}));
    EXPECT_EQ(r->transform().position(), (gc::Vec3{r->X * 18.0f, r->Y * 10.0f, 0}));
  }
  Room* boss = c.loadedRooms.back().get();
  EXPECT_FLOAT_EQ(std::sqrt(static_cast<float>(boss->X * boss->X + boss->Y * boss->Y)), farthest);

  EXPECT_EQ(loading_text(), "100%");
  // The marker already stands in the start room: it counts as entered in the release frame.
  minimap* map = world.find_component<minimap>();
  ASSERT_TRUE(map && map->rooms);
  EXPECT_EQ(map->rooms->text, "Rooms seen: 1/" + std::to_string(cells.size()));
  EXPECT_NE(map->game_object().find_child("0,0"), nullptr);
  EXPECT_EQ(c.currRoom.get(), c.loadedRooms.front().get());
  EXPECT_TRUE(world.find_with_tag("Player")->get_component<player>()->enabled());
  EXPECT_TRUE(world.find_with_tag("gun_manager")->get_component<guns>()->enabled());
  for (const auto& r : c.loadedRooms) {
    bool beside = std::abs(r->X) + std::abs(r->Y) <= 1;
    EXPECT_EQ(r->game_object().active_self(), beside) << r->game_object().name();
  }
}

TEST_P(LevelSceneTest, PassagesOpenExactlyBetweenNeighbours) {
  ASSERT_GE(run_until_released(), 0);
  world.run_frames(3);  // the boss room's doors have had their physics step
  RoomController& c = controller();
  // Look at every room, the switched-off ones too.
  for (const auto& r : c.loadedRooms) r->game_object().set_active(true);
  const std::map<std::string, std::pair<int, int>> sides{
      {"left", {-1, 0}}, {"right", {1, 0}}, {"top", {0, 1}}, {"bottom", {0, -1}}};
  for (const auto& r : c.loadedRooms) {
    for (const auto& [side, step] : sides) {
      bool neighbour = c.FindRoom(r->X + step.first, r->Y + step.second) != nullptr;
      EXPECT_EQ(wall_pieces(r.get(), side), neighbour ? 0 : 1) << r->game_object().name() << " " << side;
    }
  }
}

class FirstSceneTest : public DungeonFixture {};

TEST_F(FirstSceneTest, CurtainCoversEveryOtherInterface) {
  // While the curtain opens at the release, the interface switched on under it must not
  // show through: the curtain's canvas draws after every other canvas of the game.
  world.assets().set_roots({gc::AssetStore::default_root()});
  world.load_scene_now("LevelStart");
  ASSERT_GE(run_until_released(), 0);
  gc::GameObject* curtain = world.find_with_tag("loading");
  ASSERT_NE(curtain, nullptr);
  const gc::Canvas* curtain_canvas = nullptr;
  for (gc::GameObject* o = curtain; o && !curtain_canvas; o = o->parent())
    curtain_canvas = o->get_component<gc::Canvas>();
  ASSERT_NE(curtain_canvas, nullptr);
  int others = 0;
  for (gc::GameObject* o : world.objects()) {
    for (gc::Canvas* canvas : o->get_components<gc::Canvas>()) {
      if (canvas == curtain_canvas) continue;
      ++others;
      EXPECT_LT(canvas->sort_order, curtain_canvas->sort_order) << o->name();
    }
  }
  EXPECT_GE(others, 4);  // HUD, run timer, minimap, summary, banner
}

TEST_F(FirstSceneTest, FadedOutCurtainIsSwitchedOffAndTheNextStartClosesItAgain) {
  world.assets().set_roots({gc::AssetStore::default_root()});
  world.load_scene_now("LevelStart");
  gc::GameObject* curtain = world.find_with_tag("loading");
  gc::GameObject* label = world.find_with_tag("loadingText");
  ASSERT_TRUE(curtain && label);
  auto* image = curtain->get_component<gc::Image>();
  auto* text = label->get_component<gc::Text>();
  ASSERT_TRUE(image && text);
  auto drawn = [&] {
    std::vector<gc::Widget*> widgets = gc::canvas_widgets(world);
    bool has_image = std::find(widgets.begin(), widgets.end(), image) != widgets.end();
    bool has_text = std::find(widgets.begin(), widgets.end(), text) != widgets.end();
    EXPECT_EQ(has_image, has_text);
    return has_image && image->enabled() && text->enabled();
  };
  EXPECT_TRUE(drawn());

  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    ASSERT_GE(run_until_released(), 0);
    world.run_frames(40);  // the fade takes 0.5 s
    EXPECT_FALSE(drawn());
    EXPECT_EQ(image->color.a, 0.0f);
    // Switched off, the curtain is still where the game looks for it.
    EXPECT_EQ(world.find_with_tag("loading"), curtain);
    EXPECT_EQ(world.find_with_tag("loadingText"), label);

    // The next level starts as the first did: the gate closes the curtain before the level
    // scene replaces this one, and the curtain covers the whole build.
    auto* gate = world.create_object("NextGate")->add_component<SceneChanger>();
    world.step_frame();
    enter(*gate);
    world.step_frame();
    EXPECT_TRUE(drawn());
    world.run_frames(40);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(image->color.a, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelSceneTest,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{7, 1}, LevelCase{42, 1}, LevelCase{5, 7},
                                           LevelCase{99, 7}),
                         [](const auto& info) {
                           return "seed" + std::to_string(info.param.seed) + "_chapter" +
                                  std::to_string(info.param.chapter);
                         });

}  // namespace
}  // namespace dungeon_test
