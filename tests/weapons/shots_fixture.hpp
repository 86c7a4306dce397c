#pragma once
// A headless world for projectiles and pick-ups: physics, input, audio and the game's sound
// registry, this folder's templates, and a weapon manager and avatar built in code.
//
// The weapon manager and the backpack are switched off: the tests set their fields as each
// case needs, and their own start-up must not reshape them. Their operations still run when
// a projectile or pick-up calls them.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.hpp"
#include "items/Inventory.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/player.hpp"
#include "weapons/guns.hpp"

namespace shots_test {

class ShotsFixture : public ::testing::Test {
 protected:
  static constexpr int kCatalogue = 12;

  void SetUp() override {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
    input = &gc::install_input(world, {"", false, true});
    gc::install_physics(world);
    gc::install_audio(world, true);
    sounds = world.instantiate("sound_registry", {})->get_component<AudioManager>();
    make_weapon_manager();
  }

  // The avatar's object: a kinematic body with a small circle, tagged "Player".
  gc::GameObject* make_avatar_object(gc::Vec2 at) {
    gc::GameObject* o = world.create_object("Player");
    o->set_tag("Player");
    o->transform().set_position({at.x, at.y, 0});
    o->add_component<gc::Rigidbody>()->set_body_type(gc::BodyType::kinematic);
    o->add_component<gc::CircleCollider>()->set_radius(0.3f);
    weapons->Player = o;
    return o;
  }

  // A static box with a tag; a trigger when asked.
  gc::GameObject* box(const std::string& tag, gc::Vec2 at, gc::Vec2 size = {0.5f, 3}, bool trigger = false) {
    gc::GameObject* o = world.create_object(tag);
    o->set_tag(tag);
    o->transform().set_position({at.x, at.y, 0});
    auto* shape = o->add_component<gc::BoxCollider>();
    shape->set_size(size);
    shape->set_trigger(trigger);
    return o;
  }

  // An enemy that can be pushed: a dynamic body without gravity.
  gc::GameObject* enemy(gc::Vec2 at, const std::string& tag = "enemy") {
    gc::GameObject* o = world.create_object(tag);
    o->set_tag(tag);
    o->transform().set_position({at.x, at.y, 0});
    auto* body = o->add_component<gc::Rigidbody>();
    body->set_gravity_scale(0);
    body->set_fixed_rotation(true);
    o->add_component<gc::CircleCollider>()->set_radius(0.3f);
    return o;
  }

  // Name of the sound the registry played last ("" before any).
  std::string last_sound() const {
    if (!sounds || !sounds->g) return "";
    auto* channel = sounds->g->get_component<gc::AudioSource>();
    for (const Sound& s : sounds->sounds)
      if (s.source.get() == channel) return s.name;
    return "";
  }
  // The registry's transient object of its latest play: changes with every play.
  gc::GameObject* latest_play() const { return sounds ? sounds->g.get() : nullptr; }

  // A key pressed and released in the next frame (a key-down test sees it in that frame).
  void tap_next_frame(gc::Key key) {
    std::string f = std::to_string(world.time().frame_count);
    std::string k = gc::key_name(key);
    input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(f + " key down " + k + "\n" + f + " key up " + k + "\n", "test")));
  }

  gc::TemplateRef template_ref(const std::string& name) {
    return gc::TemplateRef{name, &world.assets().template_blueprint(name)};
  }

  void frames(int n = 1) { world.run_frames(n); }
  // Frames until `seconds` of game time have passed.
  void seconds(float s) { world.run_frames(static_cast<int>(s * 60.0f + 0.5f)); }

  static bool gone(const gc::Ref<gc::GameObject>& o) { return !o || o->destroy_pending(); }

  gc::World world;
  gc::Input* input = nullptr;
  AudioManager* sounds = nullptr;
  guns* weapons = nullptr;

 private:
  void make_weapon_manager() {
    gc::GameObject* g = world.create_object("Guns");
    g->set_tag("gun_manager");
    weapons = g->add_component<guns>();
    weapons->set_enabled(false);
    weapons->guns_sprites.resize(kCatalogue);
    weapons->guns_template.resize(kCatalogue);
    weapons->shot_template.resize(kCatalogue);
    weapons->guns_damage.assign(kCatalogue, 5);
    weapons->reload_time.assign(kCatalogue, 1);
    // A magazine bar far from any target, so that one step of its glide does not finish it.
    weapons->ammo_slider = world.create_object("ammo_slider");
    weapons->ammo_slider->transform().set_local_scale({0, 1, 1});
    weapons->ammo_text = world.create_object("ammo_text")->add_component<gc::Text>();
    // The rest of the hand and its HUD panel, which taking a weapon writes.
    weapons->gun_sprite = world.create_object("gun_sprite");
    weapons->gun_sprite->add_component<gc::SpriteRenderer>();
    weapons->item_text = world.create_object("item_text")->add_component<gc::Text>();
    weapons->item_image = world.create_object("item_image")->add_component<gc::Image>();
  }
};

}  // namespace shots_test
