#pragma once
// A headless world with a kept-alive avatar whose HUD holds the backpack's frames and slots
// (fixture scenes under tests/items/fixtures), a weapon manager, a sound registry with
// "drop_item", and the settings store in a temporary data folder.
#include <gtest/gtest.h>

#include <string>

#include "../support/temp_folder.hpp"
#include "audio/AudioManager.hpp"
#include "items/Inventory.hpp"
#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_slot.hpp"
#include "items/slot_label.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/settings_store.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

namespace items_test {

class BackpackFixture : public ::testing::Test {
 protected:
  BackpackFixture() {
    world.assets().set_roots(
        {GATECRAWL_TEST_DIR "/items/fixtures", GATECRAWL_TEST_DIR "/audio/fixtures", gc::AssetStore::default_root()});
    gc::install_settings(world, data.path());
    gc::install_input(world, {});
    gc::install_physics(world);
    gc::install_audio(world, true);
  }

  // Loads a fixture scene and runs its first frame, in which the backpack starts.
  Inventory& load(const std::string& scene) {
    world.load_scene_now(scene);
    world.step_frame();
    backpack = world.find_component<Inventory>();
    EXPECT_TRUE(backpack) << scene;
    return *backpack;
  }
  // Removes everything, the kept-alive avatar too, so a table's next case starts afresh.
  void clear_world() {
    for (gc::GameObject* o : world.objects())
      if (!o->parent()) world.destroy(o);
    world.step_frame();
  }
  void store_backpack_size(int slots) { gc::settings().set_int(progress::backpack_size.name, slots); }

  gc::TemplateRef entry_template(const std::string& name) {
    return gc::TemplateRef{name, &world.assets().template_blueprint(name)};
  }
  // A world item standing on the floor, as a pick-up would before it goes into the backpack.
  gc::GameObject* floor_item(const std::string& name) { return world.create_object(name + "OnFloor"); }
  // The pick-up of an ordinary item: the backpack's put-into-slot contract.
  gc::GameObject* pick_up_item(const std::string& name, gc::GameObject* floor = nullptr) {
    BackpackEntry entry{entry_template("test_potion_entry"), name, gc::SpriteRef{"items/" + name}};
    return backpack->put_into_slot(entry, floor ? floor : floor_item(name));
  }
  gc::GameObject* pick_up_ammo(int type, int amount, const std::string& name) {
    BackpackEntry entry{entry_template("test_ammo_entry"), name, gc::SpriteRef{"ammo/" + name}, type, amount};
    return backpack->put_into_slot(entry, floor_item(name));
  }

  gc::GameObject* slot(int i) const { return backpack->slot_objects[i].get(); }
  std::string label(int i) const { return backpack::slot_label(slot(i)); }
  inventory_slot& slot_component(int i) const { return *slot(i)->get_component<inventory_slot>(); }
  // The item objects a slot holds that are not on their way out.
  int items_in(int i) const {
    int n = 0;
    for (gc::GameObject* child : slot(i)->children())
      if (!child->destroy_pending() && child->name() != "Label") ++n;
    return n;
  }
  // Sounds the registry has played and not yet cleared away (each play is a "Sound" object).
  int sounds_playing() const {
    int n = 0;
    for (gc::GameObject* o : world.objects())
      if (o->name() == "Sound" && !o->destroy_pending()) ++n;
    return n;
  }
  std::vector<gc::GameObject*> live_named(const std::string& name) const {
    std::vector<gc::GameObject*> out;
    for (gc::GameObject* o : world.objects())
      if (o->name() == name && !o->destroy_pending()) out.push_back(o);
    return out;
  }
  guns& weapons() { return *world.find_component<guns>(); }

  test_support::TempFolder data{"gatecrawl_items"};  // outlives the world and its store
  gc::World world;
  Inventory* backpack = nullptr;
};

}  // namespace items_test
