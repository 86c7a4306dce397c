/*
 * Turns contact callbacks into plain strings that a test can count, and gives each test its own
 * world with physics installed. A test builds objects with the helpers, puts a log on those whose
 * contacts matter, then calls step() to advance the simulation. The log's hooks append one entry
 * per call, and entries pile up over steps, so a count covers everything since the log was added.
 */
#pragma once
// A small world with physics for the physics tests, and a component that records contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace gc::testing_physics {

// Records every contact hook as "kind:other-name:other-tag" ("-" for a vanished object).
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  void on_trigger_begin(const Contact& c) override { note("trigger_begin", c); }
  void on_trigger_persist(const Contact& c) override { note("trigger_persist", c); }
  void on_trigger_end(const Contact& c) override { note("trigger_end", c); }
  void on_solid_begin(const Contact& c) override {
    note("solid_begin", c);
    last_normal = c.normal;
    last_point = c.point;
  }
  void on_solid_persist(const Contact& c) override { note("solid_persist", c); }
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  int count_kind(const std::string& kind) const {
    int n = 0;
    // The colon is part of the prefix, so a kind matches only as a whole, and rfind from position
    // 0 tests nowhere but the start.
    for (const auto& e : events) n += e.rfind(kind + ":", 0) == 0;
    return n;
  }
  Vec2 last_normal{};
  Vec2 last_point{};
  bool last_collider_empty = false;

 private:
  void note(const char* kind, const Contact& c) {
    // Overwritten by each hook, so it describes the latest contact only.
    last_collider_empty = !c.other_collider;
    events.push_back(std::string(kind) + ":" + (c.other ? c.other->name() : "-") + ":" + c.other_tag);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : system(install_physics(world)) {}

  // One frame holding exactly one physics step.
  void step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.step_frame(0.02f);
  }

  GameObject* object_at(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
    GameObject* o = world.create_object(name, parent);
    o->transform().set_position({position.x, position.y, 0});
    return o;
  }
  BoxCollider* box(GameObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->add_component<BoxCollider>();
    c->set_size(size);
    c->set_trigger(trigger);
    return c;
  }
  CircleCollider* circle(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->add_component<CircleCollider>();
    c->set_radius(radius);
    c->set_trigger(trigger);
    return c;
  }
  Rigidbody* body(GameObject* o, BodyType type = BodyType::dynamic) {
    auto* rb = o->add_component<Rigidbody>();
    rb->set_body_type(type);
    return rb;
  }
  ContactLog* log_on(GameObject* o) { return o->add_component<ContactLog>(); }

  // Must stay above system: members are built in declaration order, and the constructor hands
  // world to install_physics.
  World world;
  PhysicsSystem& system;
};

}  // namespace gc::testing_physics
