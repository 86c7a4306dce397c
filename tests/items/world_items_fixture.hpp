#pragma once
// A headless world for things lying in a room: the projectile fixture's avatar, weapon
// manager and sound registry, plus the avatar's player record, a backpack of two slots built
// in code (switched off, so the stored skill does not reshape it), the shared pick-up button
// and the settings store in a temporary folder. Templates: tests/items/fixtures, then the
// weapon tests' pick-ups.
#include <string>

#include "../support/temp_folder.hpp"
#include "../weapons/shots_fixture.hpp"
#include "items/Inventory.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_object.hpp"
#include "items/inventory_slot.hpp"
#include "items/object_colider.hpp"
#include "items/slot_label.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"

namespace items_test {

// The store's folder comes first among the bases, so it outlives the world and its store.
struct DataFolder {
  test_support::TempFolder data{"gatecrawl_world_items"};
};

class WorldItemsFixture : protected DataFolder, public shots_test::ShotsFixture {
 protected:
  static constexpr int kSlots = 2;

  void SetUp() override {
    ShotsFixture::SetUp();
    world.assets().set_roots(
        {GATECRAWL_TEST_DIR "/items/fixtures", GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
    gc::install_settings(world, data.path());
    avatar = make_avatar_object({0, 0});
    you = avatar->add_component<player>();
    // The health bar and its label, which a potion refreshes.
    you->health_bar = world.create_object("HealthBar");
    you->health_text = world.create_object("HealthText")->add_component<gc::Text>();
    make_backpack();
    gc::GameObject* b = world.create_object("PickUpButton");
    b->set_tag("pickUp_btn");
    button = b->add_component<gc::Button>();
    frames();
  }

  // A copy of a template lying at `at`.
  gc::GameObject* lay(const std::string& name, gc::Vec2 at) { return world.instantiate(name, {at.x, at.y, 0}); }
  template <class T>
  T* lay(const std::string& name, gc::Vec2 at) {
    return lay(name, at)->get_component<T>();
  }
  void stand_at(gc::Vec2 at) {
    avatar->transform().set_position({at.x, at.y, 0});
    // The contact begins in one physics step and persists from the next.
    frames(4);
  }
  std::string label(int i) const { return backpack::slot_label(backpack->slots[i].get()); }
  // The item object in slot i, null when it holds none (or only one on its way out).
  gc::GameObject* entry(int i) const {
    for (gc::GameObject* child : backpack->slots[i]->children())
      if (!child->destroy_pending() && child->name() != "Label") return child;
    return nullptr;
  }
  bool screen_open(const object_colider& stand) const { return stand.canvas->get_component<gc::Canvas>()->enabled(); }

  gc::GameObject* avatar = nullptr;
  player* you = nullptr;
  Inventory* backpack = nullptr;
  gc::Button* button = nullptr;

 private:
  void make_backpack() {
    backpack = avatar->add_component<Inventory>();
    backpack->set_enabled(false);
    for (int i = 0; i < kSlots; ++i) {
      gc::GameObject* frame = world.create_object("Frame" + std::to_string(i));
      gc::GameObject* slot = world.create_object("Slot" + std::to_string(i), frame);
      slot->add_component<inventory_slot>();
      world.create_object("Label", slot)->add_component<gc::Text>()->text = backpack::empty_label;
      backpack->canvas_slots.push_back(frame);
      backpack->slot_objects.push_back(slot);
    }
    backpack->size = kSlots;
    backpack->Backpack_size();
  }
};

}  // namespace items_test
