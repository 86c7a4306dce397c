#pragma once
// A headless world on the weapon test range (fixtures/scenes/guns_range.json): an avatar at the
// origin, the weapon sprite 0.5 to its right with the muzzle 0.4 further, the HUD panel, the
// reload indicator, and a catalogue of 13 test weapons (index 0 a pistol, 1 a rifle, 3 the
// blaster, 4..6 throwables) whose pick-ups and projectile are test templates. Its sound
// registry has no sounds, so every name the game plays is logged as not found: the sound log
// below reads them back in order.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/EnemyHealth.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/facemouse.hpp"
#include "player/player.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/guns.hpp"
#include "weapons/reload.hpp"

namespace weapons_test {

constexpr float kFrame = 1.0f / 60.0f;

class GunsFixture : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  // A fresh world on the range (tests of several cases start each case afresh).
  void reset() {
    w.reset();
    w = std::make_unique<gc::World>();
    world().assets().set_roots({GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
    input = &gc::install_input(world(), {});
    gc::install_physics(world());
    world().load_scene_now("guns_range");
    g = world().find_component<guns>();
    indicator = world().find_component<reload>();
    aim = world().find_component<facemouse>();
    if (!g || !indicator || !aim) throw std::runtime_error("guns_range lacks the manager, the indicator or the aim");
  }

  // Runs the start hooks (the scene values are in place until then).
  void start() { world().step_frame(kFrame); }
  void frames(int n) { world().run_frames(n, kFrame); }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // What a pick-up of weapon index `index` does: the weapon into the hand, then its numbers.
  void hold(int index, int ammo, int maxammo, int magazine) {
    g->act_gun(index + 1);
    g->prev_gun = index + 1;
    g->ammo = ammo;
    g->maxammo = maxammo;
    g->magazine = magazine;
  }

  // Input events of the next frame, e.g. "key down R" or "mouse up left"; several lines allowed.
  void next_frame_input(const std::string& events) {
    std::string f = std::to_string(world().time().frame_count);
    std::string script;
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) script += f + " " + line + "\n";
    input->set_script(std::make_shared<const gc::InputScript>(gc::InputScript::parse(script, "test")));
  }
  void tap(const std::string& key) {
    next_frame_input("key down " + key + "\nkey up " + key);
    frames(1);
  }
  void click() {
    next_frame_input("mouse down left");
    frames(1);
    next_frame_input("mouse up left");
    frames(1);
  }

  // A static box collider with a tag on a layer, optionally with an enemy's health.
  gc::GameObject* box(const std::string& tag, const std::string& layer, gc::Vec2 at, gc::Vec2 size = {0.4f, 0.4f}) {
    gc::GameObject* o = world().create_object(tag);
    o->set_tag(tag);
    o->set_layer(world().layer_index(layer));
    o->transform().set_position({at.x, at.y, 0});
    o->add_component<gc::BoxCollider>()->set_size(size);
    return o;
  }
  EnemyHealth* target(const std::string& tag, const std::string& layer, gc::Vec2 at, float health = 100) {
    EnemyHealth* h = box(tag, layer, at)->add_component<EnemyHealth>();
    h->health = health;
    return h;
  }

  // The names the sound registry was asked to play since the last call, in order.
  std::vector<std::string> sounds_played() {
    std::vector<std::string> names;
    const std::string head = "Sound: ", tail = " not found";
    for (const std::string& line : log.lines())
      if (line.rfind(head, 0) == 0 && line.size() >= head.size() + tail.size())
        names.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
    log.clear();
    return names;
  }

  std::vector<gc::GameObject*> named(const std::string& name) const {
    std::vector<gc::GameObject*> out;
    for (gc::GameObject* o : world().objects())
      if (o->name() == name && !o->destroy_pending()) out.push_back(o);
    return out;
  }
  std::vector<gun_object*> pickups() const { return world().find_components<gun_object>(); }
  std::vector<gc::GameObject*> shots() const { return named("TestShot"); }
  gc::GameObject* object(const std::string& name) const { return world().find_by_name(name); }
  const gc::SpriteRef& sprite_of(const std::string& name) const {
    return object(name)->get_component<gc::SpriteRenderer>()->sprite;
  }
  std::string sprite_name(const gc::SpriteRef& s) const { return s.name; }

  gc::World& world() const { return *w; }

  gc::LogCapture log;
  std::unique_ptr<gc::World> w;
  gc::Input* input = nullptr;
  guns* g = nullptr;
  reload* indicator = nullptr;
  facemouse* aim = nullptr;
};

}  // namespace weapons_test
