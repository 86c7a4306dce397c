#pragma once
// A headless world with the game's avatar, backpack and HUD, the sound registry, and two small
// spending boards (tests/progression/fixtures/scenes/spending_boards.json): skill nodes
// "health120" and "health150" (after it), a shrinking "chance60" and "dev5", "pack2", and
// shop items "gun" (a weapon with its numbers) and "crates" (after "health150"). The
// settings store lives in a temporary folder.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../support/temp_folder.hpp"
#include "audio/AudioManager.hpp"
#include "items/Inventory.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/store/settings_store.hpp"
#include "player/player.hpp"
#include "progression/ShopUI.hpp"
#include "progression/SkillUI.hpp"
#include "progression/progress_keys.hpp"
#include "props/ToDestruct.hpp"

namespace spending_test {

class SpendingFixture : public ::testing::Test {
 protected:
  SpendingFixture() {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/progression/fixtures", gc::AssetStore::default_root()});
    gc::install_settings(world, data.path()).set_int("discNum0", 0);
    gc::install_input(world, {});
    gc::install_physics(world);
    gc::install_audio(world, true);
  }

  // Stores what a case needs, then loads the boards and runs their first frame.
  // Anything loaded before goes first, the kept-alive avatar and interface too.
  void load() {
    for (gc::GameObject* o : world.objects())
      if (!o->parent()) world.destroy(o);
    world.step_frame();
    world.load_scene_now("spending_boards");
    world.step_frame();
    avatar = world.find_component<player>();
    backpack = world.find_component<Inventory>();
    ASSERT_TRUE(avatar && backpack);
  }

  template <class T>
  T& node(const std::string& name) {
    for (T* n : world.find_components<T>())
      if (n->game_object().name() == name) return *n;
    throw std::runtime_error("no node " + name);
  }
  SkillUI& skill(const std::string& name) { return node<SkillUI>(name); }
  ShopUI& item(const std::string& name) { return node<ShopUI>(name); }

  void set_bank(float exp) { progress::write(progress::experience_bank, exp); }
  float bank() { return progress::read(progress::experience_bank); }
  gc::SettingsStore& store() { return gc::settings(); }

  std::string tagged_text(const char* tag) {
    gc::GameObject* o = world.find_with_tag(tag);
    return o && o->get_component<gc::Text>() ? o->get_component<gc::Text>()->text : "<none>";
  }
  gc::Button& tagged_button(const char* tag) { return *world.find_with_tag(tag)->get_component<gc::Button>(); }
  // The colour of a node's "arrow"-tagged image.
  gc::Color arrow_of(gc::Component& n) {
    return n.game_object().find_child("Arrow")->get_component<gc::Image>()->color;
  }
  // The latest sound the registry played, "" before any.
  std::string last_sound() const {
    const AudioManager* sounds = AudioManager::instance(world);
    if (!sounds || !sounds->g) return "";
    auto* channel = sounds->g->get_component<gc::AudioSource>();
    for (const Sound& s : sounds->sounds)
      if (s.source.get() == channel) return s.name;
    return "";
  }
  // Every live preview, after the frame's destruction has run.
  std::vector<ToDestruct*> previews() {
    world.step_frame();
    return world.find_components<ToDestruct>();
  }

  test_support::TempFolder data{"gatecrawl_spending"};
  gc::World world;
  player* avatar = nullptr;
  Inventory* backpack = nullptr;
};

}  // namespace spending_test
