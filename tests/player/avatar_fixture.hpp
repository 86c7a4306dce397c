/*
 * Builds a small world for tests of the player component without loading a scene. SetUp prepares
 * assets, input and physics; make_avatar then creates the objects the player refers to and links
 * them to it. A test therefore writes any stored settings first, calls make_avatar, and only then
 * runs frames and reads the results through the fixture's pointers. Key presses go in as one-frame
 * scripts, and boxes can be added for the avatar to meet.
 */
#pragma once
// A headless world with input and an avatar built in code: the player component with its
// bars, labels, weapon sprite, summary screen and run timer, and a weapon manager.
#include <gtest/gtest.h>

#include "common/platform_links.hpp"
#include "flow/Timer.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "weapons/guns.hpp"

namespace player_test {

class AvatarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/player/fixtures", gc::AssetStore::default_root()});
    input = &gc::install_input(world, {});
    gc::install_physics(world);
  }

  // Store values the avatar reads on creation must be written before this.
  player& make_avatar(bool pc = true) {
    gc::GameObject* o = world.create_object("Player");
    o->set_tag("Player");
    body = o->add_component<gc::Rigidbody>();
    body->set_fixed_rotation(true);
    // The collider goes on the same object as the Rigidbody, so the two move as one body.
    o->add_component<gc::CircleCollider>()->set_radius(0.3f);
    animator = o->add_component<gc::Animator>();
    animator->set_controller("player");
    health_bar = world.create_object("health_bar");
    shield_bar = world.create_object("shield_bar");
    dash_bar = world.create_object("dash_bar");
    health_text = label_object("health_text");
    shield_text = label_object("shield_text");
    exp_text = label_object("exp_text");
    gun_sprite = world.create_object("gun_sprite");
    gun_sprite->add_component<gc::SpriteRenderer>();
    gc::GameObject* sum = world.create_object("Summary");
    sum->set_tag("sumUI");
    summary = sum->add_component<SummaryUI>();
    summary->header = label_object("header")->get_component<gc::Text>();
    summary->summary_text = label_object("summary_text")->get_component<gc::Text>();
    gc::GameObject* t = world.create_object("Timer");
    t->set_tag("timer");
    timer = t->add_component<Timer>();
    gc::GameObject* g = world.create_object("Guns");
    g->set_tag("gun_manager");
    weapons = g->add_component<guns>();

    // Added last, when the tagged summary, timer and weapon objects already exist. The links below
    // are set after add_component returns, so code that runs inside that call does not see them
    // yet.
    p = o->add_component<player>();
    p->PC = pc;
    p->health_bar = health_bar;
    p->shield_bar = shield_bar;
    p->dash_bar = dash_bar;
    p->health_text = health_text->get_component<gc::Text>();
    p->shield_text = shield_text->get_component<gc::Text>();
    p->exp_text = exp_text->get_component<gc::Text>();
    p->gun_sprite = gun_sprite;
    p->SumUI = sum;
    p->speed = 4;
    return *p;
  }
  void frame(int n = 1) { world.run_frames(n); }
  // Returns the object, not its Text, because label() takes an object while the player and summary
  // links take the component.
  gc::GameObject* label_object(const std::string& name) {
    gc::GameObject* o = world.create_object(name);
    o->add_component<gc::Text>();
    return o;
  }
  // A key pressed and released in the next frame (a key-down test sees it in that frame).
  void tap_next_frame(gc::Key key) {
    // frame_count is the number of the frame that runs next. At 12, both events are written for
    // frame 12, so the key does not stay held afterwards. This replaces any earlier script and
    // runs no frame itself: call frame() next.
    std::string f = std::to_string(world.time().frame_count);
    std::string k = gc::key_name(key);
    input->set_script(std::make_shared<const gc::InputScript>(
        gc::InputScript::parse(f + " key down " + k + "\n" + f + " key up " + k + "\n", "test")));
  }
  // A static box collider with a tag, on a layer.
  gc::GameObject* box(const std::string& tag, gc::Vec2 at, gc::Vec2 size, const std::string& layer = "Default") {
    // The tag also serves as the object's name. No Rigidbody is added, which is what keeps the box
    // static.
    gc::GameObject* o = world.create_object(tag);
    o->set_tag(tag);
    o->set_layer(world.layer_index(layer));
    o->transform().set_position({at.x, at.y, 0});
    o->add_component<gc::BoxCollider>()->set_size(size);
    return o;
  }
  gc::SettingsStore& store() { return gc::settings(); }
  std::string label(gc::GameObject* o) { return platform_links::label_text(o); }

  // The world owns the objects and components below; these pointers only refer to them. Apart from
  // input, which SetUp fills, they stay null until make_avatar runs.
  gc::World world;
  gc::Input* input = nullptr;
  player* p = nullptr;
  gc::Rigidbody* body = nullptr;
  gc::Animator* animator = nullptr;
  SummaryUI* summary = nullptr;
  Timer* timer = nullptr;
  guns* weapons = nullptr;
  gc::GameObject *health_bar = nullptr, *shield_bar = nullptr, *dash_bar = nullptr;
  gc::GameObject *health_text = nullptr, *shield_text = nullptr, *exp_text = nullptr, *gun_sprite = nullptr;
};

}  // namespace player_test
