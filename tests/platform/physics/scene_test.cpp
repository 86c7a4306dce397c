// Physics components and layer masks set up from a scene file.
#include "physics_fixture.hpp"

namespace gc::testing_physics {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(GATECRAWL_TEST_DIR) / "platform/physics/fixtures";

// Remembers what it hit; its mask comes from the scene.
class Sight : public ContactLog {
 public:
  LayerMask sight = LayerMask::none();
  static void reflect(Fields<Sight>& f) { GC_FIELD(f, sight); }
};
GC_REGISTER_COMPONENT_AS(Sight, "TestPhysicsSight");

class PhysicsScene : public PhysicsTest {
 protected:
  void SetUp() override {
    world.assets().set_roots({kFixtures});
    world.set_layer_names({"Default", "wall", "enemy"});
  }
};

TEST_F(PhysicsScene, BodiesCollidersAndMasksComeFromTheScene) {
  world.load_scene_now("physics_room");
  GameObject* zone = world.find_by_name("Zone");
  GameObject* shot = world.find_by_name("Shot");
  ASSERT_TRUE(zone && shot);
  EXPECT_EQ(zone->get_component<Sight>()->sight.bits, 0b110u);
  EXPECT_EQ(shot->get_component<Sight>()->sight.bits, 1u);
  step(60);  // the kinematic shot flies from 0 to 6, through the wall at 3
  auto* shot_log = shot->get_component<Sight>();
  EXPECT_EQ(shot_log->count("trigger_begin:Wall:wall"), 1);
  EXPECT_EQ(shot_log->count("trigger_end:Wall:wall"), 1);
  EXPECT_NEAR(shot->transform().position().x, 6, 1e-3);
  // The zone's sight mask sees the wall along the ray but not the Default-layer zone itself.
  auto hits = physics().raycast_all({-3, 0}, {1, 0}, 10, zone->get_component<Sight>()->sight);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "Wall");
  EXPECT_EQ(hits[1].object->name(), "Shot");
  // The dump carries the reflected fields.
  json dump = world.dump().dump();
  std::string text = dump.get<std::string>();
  EXPECT_NE(text.find("\"body_type\":\"kinematic\""), std::string::npos);
  EXPECT_NE(text.find("\"is_trigger\":true"), std::string::npos);
}

TEST_F(PhysicsScene, UnknownLayerInAMaskNamesTheFileAndObject) {
  try {
    world.load_scene_now("physics_bad_mask");
    FAIL() << "loaded a mask with an unknown layer";
  } catch (const LoadError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("physics_bad_mask"), std::string::npos) << message;
    EXPECT_NE(message.find("Room/Eye"), std::string::npos) << message;
    EXPECT_NE(message.find("unknown layer \"lava\""), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace gc::testing_physics
