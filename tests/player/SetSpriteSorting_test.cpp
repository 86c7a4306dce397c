// Fixed draw places: SetSpriteSorting puts its object's renderer into a layer at an order on
// creation (and again on Refresh); orderInLayer sets only the order, when the scene starts.
// The render pass then draws by layer first, order second.
#include "player/SetSpriteSorting.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/orderInLayer.hpp"

namespace {

TEST(SetSpriteSorting, ATemplatesRendererIsPlacedOnCreation) {
  gc::World world;
  world.assets().set_roots({GATECRAWL_TEST_DIR "/player/fixtures", gc::AssetStore::default_root()});
  gc::GameObject* o = world.instantiate("test_sorted_sprite", {});
  ASSERT_NE(o, nullptr);
  auto* r = o->get_component<gc::SpriteRenderer>();
  EXPECT_EQ(r->sorting_layer, "Foreground");
  EXPECT_EQ(r->sorting_order, 7);
}

TEST(SetSpriteSorting, RefreshPutsTheRendererIntoItsLayerAndOrder) {
  struct Case {
    const char* layer;
    int order;
  };
  gc::World world;
  for (const Case& c : {Case{"Floor", 12}, Case{"Characters", 6}, Case{"Foreground", -2}}) {
    gc::GameObject* o = world.create_object(c.layer);
    auto* r = o->add_component<gc::SpriteRenderer>();
    auto* sorting = o->add_component<SetSpriteSorting>();
    EXPECT_EQ(r->sorting_layer, "Default") << "the defaults on creation";
    sorting->sortingLayerName = c.layer;
    sorting->sortingOrder = c.order;
    sorting->Refresh();
    EXPECT_EQ(r->sorting_layer, c.layer);
    EXPECT_EQ(r->sorting_order, c.order);
    EXPECT_TRUE(r->layer_known());
  }
}

TEST(SetSpriteSorting, AWorldTextOrMeshGetsItsOrderOnStartAndKeepsItsLayer) {
  gc::World world;
  gc::GameObject* o = world.create_object("Label");
  auto* r = o->add_component<gc::MeshRenderer>();
  r->sorting_layer = "Effects";
  auto* fixed = o->add_component<orderInLayer>();
  fixed->order = 9;
  EXPECT_EQ(r->sorting_order, 0) << "not before the start";
  world.run_frames(1);
  EXPECT_EQ(r->sorting_order, 9);
  EXPECT_EQ(r->sorting_layer, "Effects");
}

}  // namespace
