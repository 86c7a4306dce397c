#pragma once
// A world for the small movers: a plain object tagged "Player" (no avatar on it, so it is
// always followed) and bodies with the walker controller (its "move") and a health bar child.
#include <gtest/gtest.h>

#include <cmath>

#include "common/anims.hpp"
#include "common/tags.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace mover_test {

constexpr float kFrame = 1.0f / 60.0f;

class MoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/enemies/fixtures", gc::AssetStore::default_root()});
    gc::install_physics(world);
    target = world.create_object("Player");
    target->set_tag(tags::Player);
  }

  // A body at `at` with a walker animation and a health bar, turned a little so that a level
  // bar can be told from one that turned with the body.
  gc::GameObject* body(gc::Vec2 at) {
    gc::GameObject* b = world.create_object("Body");
    b->transform().set_position({at.x, at.y, 0});
    b->add_component<gc::Animator>()->set_controller("test_enemy_walker");
    gc::GameObject* bar = world.create_object("HealthBar");
    bar->set_parent(b, false);
    return b;
  }
  static gc::GameObject* bar_of(gc::GameObject* b) { return b->children().front(); }
  static float move_of(gc::GameObject* b) { return b->get_component<gc::Animator>()->get_float(anim_params::move); }
  // Turned half round about y (facing left), or not.
  static bool turned(gc::GameObject* b) { return std::abs(b->transform().local_rotation().y) > 0.5f; }
  // The bar's world rotation is none at all.
  static bool level(gc::GameObject* b) { return std::abs(std::abs(bar_of(b)->transform().rotation().w) - 1) < 1e-4f; }
  static gc::Vec2 at(gc::GameObject* o) { return o->transform().position().xy(); }

  gc::World world;
  gc::GameObject* target = nullptr;
};

}  // namespace mover_test
