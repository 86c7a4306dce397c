// Physics costs: a busy frame (200 objects, 60 bodies, 50 fans of 51 all-hits rays) and an
// all-hits ray cast through the engine against the same query made on Box2D directly.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

constexpr int kFanRays = 51;
constexpr float kFanDegrees = 90;
constexpr float kFanLength = 8;

// A body that wanders: it steers along a slowly turning heading every physics step.
class Wanderer : public gc::Component {
 public:
  float heading = 0;
  float turn = 40;
  void on_physics_step() override {
    heading += turn * world().time().fixed_delta_time;
    get_component<gc::Rigidbody>()->set_velocity(gc::direction_of(heading) * 3.0f);
  }
};

// A vision fan like an enemy's cone: 51 rays collecting every hit, every frame.
class RayFan : public gc::Component {
 public:
  int hits = 0;
  std::vector<gc::RaycastHit> scratch;
  void on_frame() override {
    gc::Vec2 origin = transform().position().xy();
    float start = gc::angle_of(transform().right().xy()) - kFanDegrees / 2;
    for (int i = 0; i < kFanRays; ++i) {
      float angle = start + kFanDegrees * static_cast<float>(i) / (kFanRays - 1);
      gc::physics().raycast_all(origin, gc::direction_of(angle), kFanLength, scratch);
      hits += static_cast<int>(scratch.size());
    }
  }
};

gc::GameObject* make(gc::World& world, const char* name, gc::Vec2 at) {
  gc::GameObject* o = world.create_object(name);
  o->transform().set_position({at.x, at.y, 0});
  return o;
}

// A 40 x 24 room: 100 wall pieces, 40 trigger areas, 60 wandering bodies (50 of them with a
// vision fan): 200 active objects in all.
void build_scene(gc::World& world, bool fans = true) {
  gc::install_physics(world);
  gc::random::seed(7);
  for (int i = 0; i < 100; ++i) {
    gc::GameObject* wall = make(world, "wall", {0, 0});
    wall->set_tag("wall");
    auto* box = wall->add_component<gc::BoxCollider>();
    if (i < 60) {  // the outline
      int side = i / 15, k = i % 15;
      float t = -20 + 40.0f * (static_cast<float>(k) + 0.5f) / 15;
      float u = -12 + 24.0f * (static_cast<float>(k) + 0.5f) / 15;
      gc::Vec2 at = side == 0   ? gc::Vec2{t, -12}
                    : side == 1 ? gc::Vec2{t, 12}
                    : side == 2 ? gc::Vec2{-20, u}
                                : gc::Vec2{20, u};
      wall->transform().set_position({at.x, at.y, 0});
      box->set_size(side < 2 ? gc::Vec2{2.7f, 1} : gc::Vec2{1, 1.6f});
    } else {  // pillars
      wall->transform().set_position({gc::random::range(-17.0f, 17.0f), gc::random::range(-9.0f, 9.0f), 0});
      box->set_size({1, 1});
    }
  }
  for (int i = 0; i < 40; ++i) {
    gc::GameObject* area = make(world, "area", {gc::random::range(-17.0f, 17.0f), gc::random::range(-9.0f, 9.0f)});
    auto* box = area->add_component<gc::BoxCollider>();
    box->set_size({2, 2});
    box->set_trigger(true);
  }
  for (int i = 0; i < 60; ++i) {
    gc::GameObject* mover = make(world, "enemy", {gc::random::range(-16.0f, 16.0f), gc::random::range(-8.0f, 8.0f)});
    mover->set_tag("enemy");
    auto* rb = mover->add_component<gc::Rigidbody>();
    rb->set_fixed_rotation(true);
    mover->add_component<gc::CircleCollider>()->set_radius(0.4f);
    auto* w = mover->add_component<Wanderer>();
    w->heading = gc::random::range(0.0f, 360.0f);
    w->turn = gc::random::range(-60.0f, 60.0f);
    if (fans && i < 50) mover->add_component<RayFan>();
  }
}

void BM_PhysicsFrame200Objects60Bodies50Fans(benchmark::State& state) {
  gc::World world;
  build_scene(world);
  world.run_frames(60);  // settle: bodies built, contacts found
  for (auto _ : state) world.step_frame(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_PhysicsFrame200Objects60Bodies50Fans)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same frame without the fans: what the step and the contacts cost by themselves.
void BM_PhysicsFrame200Objects60BodiesNoRays(benchmark::State& state) {
  gc::World world;
  build_scene(world, false);
  world.run_frames(60);
  for (auto _ : state) world.step_frame(1.0f / 60.0f);
}
BENCHMARK(BM_PhysicsFrame200Objects60BodiesNoRays)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same 51-ray fan from the middle of the room, as an all-hits query.
struct Fan {
  b2Vec2 origin{0.3f, 0.2f};
  std::vector<b2Vec2> dirs;
  Fan() {
    for (int i = 0; i < kFanRays; ++i) {
      gc::Vec2 d = gc::direction_of(360.0f * static_cast<float>(i) / kFanRays);
      dirs.emplace_back(d.x, d.y);
    }
  }
};

// Arg 1: rays starting inside a collider hit it (the default); arg 0: that test is off, which
// is what the Box2D query below does.
void BM_RaycastAllEngine(benchmark::State& state) {
  gc::World world;
  build_scene(world);
  world.run_frames(60);
  world.system<gc::PhysicsSystem>()->set_queries_start_in_colliders(state.range(0) != 0);
  Fan fan;
  std::vector<gc::RaycastHit> hits;
  size_t total = 0;
  for (auto _ : state)
    for (const b2Vec2& d : fan.dirs) {
      gc::physics().raycast_all({fan.origin.x, fan.origin.y}, {d.x, d.y}, 30, hits);
      total += hits.size();
    }
  state.counters["hits_per_fan"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllEngine)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Box2D's own ray cast: report every fixture, then order by distance.
class CollectAll : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    hits.push_back({f, p, n, fraction});
    return 1;
  }
};

void BM_RaycastAllBox2D(benchmark::State& state) {
  gc::World world;
  build_scene(world);
  world.run_frames(60);
  b2World& b2 = world.system<gc::PhysicsSystem>()->box2d();
  Fan fan;
  CollectAll collect;
  size_t total = 0;
  for (auto _ : state)
    for (const b2Vec2& d : fan.dirs) {
      collect.hits.clear();
      b2.RayCast(&collect, fan.origin, fan.origin + 30.0f * d);
      std::sort(collect.hits.begin(), collect.hits.end(),
                [](const CollectAll::Hit& a, const CollectAll::Hit& b) { return a.fraction < b.fraction; });
      total += collect.hits.size();
    }
  state.counters["hits_per_fan"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllBox2D)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
