// Scenes and templates from JSON: building, references, replace versus additive loads,
// keep-alive objects and the one-line errors for bad files.
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace gc {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(GATECRAWL_TEST_DIR) / "platform/core/fixtures";

class Linker : public Component {
 public:
  int number = 0;
  Ref<GameObject> target;
  TemplateRef spawn;
  static void reflect(Fields<Linker>& f) {
    GC_FIELD(f, number);
    GC_FIELD(f, target);
    GC_FIELD(f, spawn);
  }
};
GC_REGISTER_COMPONENT_AS(Linker, "TestLinker");

class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() { world.assets().set_roots({kFixtures}); }
  World world;
};

TEST_F(SceneLoadingTest, BuildsObjectsWithFieldsReferencesAndTemplates) {
  world.load_scene_now("core_basic");
  GameObject* keeper = world.find_with_tag("Player");
  ASSERT_NE(keeper, nullptr);
  auto* link = keeper->get_component<Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->number, 3);
  ASSERT_TRUE(link->target);
  EXPECT_EQ(link->target->name(), "Door");
  EXPECT_FLOAT_EQ(link->target->transform().position().x, 19);  // child of Room at 18

  // The placed template keeps its own references and takes the placement's overrides.
  GameObject* crate = world.find_by_name("PlacedCrate");
  ASSERT_NE(crate, nullptr);
  auto* crate_link = crate->get_component<Linker>();
  EXPECT_EQ(crate_link->number, 9);
  ASSERT_TRUE(crate_link->target);
  EXPECT_EQ(crate_link->target.get(), crate->find_child("Lid"));
  EXPECT_EQ(crate->tag(), "dest_object");
  ASSERT_NE(crate->parent(), nullptr);
  EXPECT_EQ(crate->parent()->children().size(), 3u);  // Door, Hidden, PlacedCrate: each once

  // Inactive objects exist but lookups skip them.
  EXPECT_EQ(world.find_by_name("Hidden"), nullptr);

  // A template reference instantiates at a position, under a parent if asked.
  GameObject* spawned = world.instantiate(link->spawn, {5, 5, 0}, Quat::from_euler(0, 0, 90), keeper);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->parent(), keeper);
  EXPECT_NEAR(spawned->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(spawned->transform().euler_angles().z, 90, 1e-3);
  EXPECT_EQ(spawned->get_component<Linker>()->target.get(), spawned->find_child("Lid"));
}

TEST_F(SceneLoadingTest, ReplacingLoadKeepsKeepAliveObjects) {
  world.load_scene_now("core_basic");
  Ref<GameObject> keeper = world.find_with_tag("Player");
  Ref<GameObject> door = world.find_with_tag("door");
  world.load_scene("core_other");
  world.step_frame();
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(door);
  ASSERT_NE(world.find_with_tag("other"), nullptr);
  ASSERT_EQ(world.loaded_scenes().size(), 2u);  // the persistent scene and the new one
  EXPECT_EQ(world.loaded_scenes()[1].name, "core_other");
}

TEST_F(SceneLoadingTest, AdditiveLoadIsNeverDoneBeforeTheNextFrame) {
  world.load_scene_now("core_other");
  auto load = world.load_scene_additive("core_basic");
  EXPECT_FALSE(load->done());
  EXPECT_EQ(world.find_by_name("Room"), nullptr);
  world.step_frame();
  EXPECT_TRUE(load->done());
  EXPECT_FALSE(load->failed());
  EXPECT_NE(world.find_by_name("Room"), nullptr);
  EXPECT_NE(world.find_with_tag("other"), nullptr);  // the first scene stays
  EXPECT_EQ(world.scene_name(world.active_scene()), "core_other");

  // A scene that cannot be built ends the frame with its error instead of a warning.
  auto missing = world.load_scene_additive("no_such_scene");
  try {
    world.step_frame();
    ADD_FAILURE() << "a missing scene loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_scene"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(missing->done());
  EXPECT_TRUE(missing->failed());
}

// Two templates that name each other in fields (a pick-up and the backpack entry that drops
// it again) load, and each copy can make the other; only placing a template inside itself is
// a cycle.
TEST_F(SceneLoadingTest, TemplatesNamingEachOtherInFieldsLoadAndSpawnEachOther) {
  world.load_scene_now("core_pair");
  auto* holder = world.find_by_name("Holder")->get_component<Linker>();
  GameObject* a = world.instantiate(holder->spawn, {});
  ASSERT_NE(a, nullptr);
  GameObject* b = world.instantiate(a->get_component<Linker>()->spawn, {});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->get_component<Linker>()->number, 2);
  GameObject* a_again = world.instantiate(b->get_component<Linker>()->spawn, {});
  ASSERT_NE(a_again, nullptr);
  EXPECT_EQ(a_again->name(), "PairA");
}

TEST_F(SceneLoadingTest, BadFilesNameFileObjectPathAndReason) {
  world.assets().set_roots({kFixtures / "bad", kFixtures});
  struct Case {
    const char* scene;
    const char* expected;
  };
  const Case cases[] = {
      {"bad_json", "scenes/bad_json.json: line 2, column 1: syntax error"},
      {"bad_component", "scenes/bad_component.json: Root/Kid: unknown component \"NoSuchComponent\""},
      {"bad_field", "scenes/bad_field.json: Root/Kid: TestLinker: unknown field \"colour\""},
      {"bad_type", "scenes/bad_type.json: Root: TestLinker.number: expected an integer, got a string"},
      {"bad_ref", "scenes/bad_ref.json: Root: TestLinker.target: no object with id \"nobody\""},
      {"bad_path", "scenes/bad_path.json: Root: TestLinker.spawn:"},
      {"bad_template", "scenes/bad_template.json: Root: TestLinker.spawn: no template named \"missing_template\""},
      {"bad_cycle", "places itself"},
  };
  for (const Case& c : cases) {
    try {
      world.load_scene_now(c.scene);
      ADD_FAILURE() << c.scene << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneLoadingTest, AssetNamesStayInsideTheRoots) {
  for (const char* bad : {"../x", "/etc/passwd", "a//b", "a/./b", "", "a\\b", "a/"})
    EXPECT_FALSE(AssetStore::is_safe_name(bad)) << bad;
  for (const char* good : {"roomStart", "enemies/guard", "level 1", "a-b_c.d"})
    EXPECT_TRUE(AssetStore::is_safe_name(good)) << good;
  EXPECT_FALSE(world.assets().has_scene("../scenes/core_basic"));
}

TEST_F(SceneLoadingTest, DumpNamesObjectsAndFields) {
  world.load_scene_now("core_basic");
  json dump = world.dump();
  bool found = false;
  for (const auto& o : dump["objects"]) {
    if (o["name"] != "Keeper") continue;
    found = true;
    EXPECT_EQ(o["tag"], "Player");
    EXPECT_EQ(o["position"][1], 2.0);
    EXPECT_EQ(o["components"][0]["type"], "TestLinker");
    EXPECT_EQ(o["components"][0]["fields"]["number"], 3);
    EXPECT_EQ(o["components"][0]["fields"]["target"], "Door");
    EXPECT_EQ(o["components"][0]["fields"]["spawn"], "core_crate");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace gc
