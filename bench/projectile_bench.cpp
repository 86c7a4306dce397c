// Projectile costs: a frame of one 18 x 10 room with 300 projectiles in flight (walls, doors,
// a few enemies to knock back, each shot with a trail; a shot that stops is fired again, so
// the stopped ones fading out take part too), and one bare projectile's flight against a raw
// Box2D body making the same flight (a kinematic body with a sensor box at the same speed).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_emitter.hpp"
#include "weapons/shot_dir.hpp"

namespace {

constexpr int kShots = 300;
constexpr float kSpeed = 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr gc::Vec2 kShotSize{0.2f, 0.1f};

gc::GameObject* wall_piece(gc::World& world, const char* tag, gc::Vec2 at, gc::Vec2 size) {
  gc::GameObject* o = world.create_object(tag);
  o->set_tag(tag);
  o->transform().set_position({at.x, at.y, 0});
  o->add_component<gc::BoxCollider>()->set_size(size);
  return o;
}

// The outline of a room centred on the origin, with a door gap closed by a door on each side.
void build_room(gc::World& world) {
  const float w = 18, h = 10, t = 0.5f, gap = 2;
  for (float side : {-1.0f, 1.0f}) {
    float part = (w - gap) / 2;
    for (float half : {-1.0f, 1.0f}) {
      wall_piece(world, "wall", {half * (gap + part) / 2, side * h / 2}, {part, t});
    }
    wall_piece(world, side < 0 ? "down_door" : "up_door", {0, side * h / 2}, {gap, t});
    float upright = (h - gap) / 2;
    for (float half : {-1.0f, 1.0f}) {
      wall_piece(world, "wall", {side * w / 2, half * (gap + upright) / 2}, {t, upright});
    }
    wall_piece(world, side < 0 ? "left_door" : "right_door", {side * w / 2, 0}, {t, gap});
  }
  for (int i = 0; i < 6; ++i) {
    gc::GameObject* e = world.create_object("enemy");
    e->set_tag("enemy");
    e->transform().set_position({gc::random::range(-6.0f, 6.0f), gc::random::range(-3.0f, 3.0f), 0});
    auto* body = e->add_component<gc::Rigidbody>();
    body->set_gravity_scale(0);
    body->set_fixed_rotation(true);
    body->set_linear_damping(2);
    e->add_component<gc::CircleCollider>()->set_radius(0.35f);
  }
}

// A projectile as the templates make one: a trigger box and shot_dir, with or without a trail.
shot_dir* fire(gc::World& world, gc::Vec2 at, float degrees, bool trail) {
  gc::GameObject* o = world.create_object("Shot");
  o->set_tag("bullet");
  o->transform().set_position({at.x, at.y, 0});
  o->transform().set_rotation(gc::Quat::angle_axis(degrees, {0, 0, 1}));
  auto* box = o->add_component<gc::BoxCollider>();
  box->set_size(kShotSize);
  box->set_trigger(true);
  auto* shot = o->add_component<shot_dir>();
  shot->moveSpeed = kSpeed;
  if (trail) {
    gc::GameObject* t = world.create_object("Trail", o);
    auto* emitter = t->add_component<gc::ParticleEmitter>();
    emitter->rate = 30;
    emitter->burst = 0;
    emitter->lifetime = {0.15f, 0.25f};
    emitter->looping = true;
    emitter->play_on_start = true;
    shot->shot_particle = t;
  }
  return shot;
}

gc::Vec2 random_point_in_room() { return {gc::random::range(-7.0f, 7.0f), gc::random::range(-3.5f, 3.5f)}; }

void BM_RoomFrame300ProjectilesInFlight(benchmark::State& state) {
  gc::World world;
  gc::install_physics(world);
  gc::random::seed(3);
  build_room(world);
  std::vector<gc::Ref<shot_dir>> flying;
  for (int i = 0; i < kShots; ++i)
    flying.push_back(fire(world, random_point_in_room(), gc::random::range(0.0f, 360.0f), true));
  auto refire = [&] {
    for (gc::Ref<shot_dir>& s : flying)
      if (!s || s->moveSpeed == 0) s = fire(world, random_point_in_room(), gc::random::range(0.0f, 360.0f), true);
  };
  for (int i = 0; i < 240; ++i) {  // settle: the first impacts fading, trails full
    world.step_frame(kFrame);
    refire();
  }
  for (auto _ : state) {
    world.step_frame(kFrame);
    refire();
  }
  state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_RoomFrame300ProjectilesInFlight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Bare flights in open space, long enough never to run out of range during the run; the
// counter is the time per projectile and frame.
void BM_FlightEngineProjectile(benchmark::State& state) {
  gc::World world;
  gc::install_physics(world);
  gc::random::seed(5);
  for (int i = 0; i < kShots; ++i) {
    shot_dir* s = fire(world, {gc::random::range(-9.0f, 9.0f), gc::random::range(-5.0f, 5.0f)},
                       gc::random::range(0.0f, 360.0f), false);
    s->maxDistance = 1e9f;
  }
  world.run_frames(10, kFrame);
  for (auto _ : state) world.step_frame(kFrame);
  state.counters["per_projectile"] = benchmark::Counter(static_cast<double>(state.iterations()) * kShots,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlightEngineProjectile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same flights as kinematic Box2D bodies with a sensor box, stepped as the engine steps:
// at 0.02 s of game time, zero or one step per frame at 60 frames a second.
void BM_FlightRawBox2DBody(benchmark::State& state) {
  gc::World world;  // only for the seeded draws, so both get the same starts and headings
  gc::random::seed(5);
  b2World physics(b2Vec2(0, 0));
  b2PolygonShape shape;
  shape.SetAsBox(kShotSize.x / 2, kShotSize.y / 2);
  for (int i = 0; i < kShots; ++i) {
    gc::Vec2 at{gc::random::range(-9.0f, 9.0f), gc::random::range(-5.0f, 5.0f)};
    gc::Vec2 dir = gc::direction_of(gc::random::range(0.0f, 360.0f));
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(at.x, at.y);
    def.angle = std::atan2(dir.y, dir.x);
    def.linearVelocity.Set(dir.x * kSpeed, dir.y * kSpeed);
    b2Body* body = physics.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
  }
  const float step = world.time().fixed_delta_time;
  double pending = 0;
  auto frame = [&] {
    for (pending += kFrame; pending >= step; pending -= step) physics.Step(step, 8, 3);
  };
  for (int i = 0; i < 10; ++i) frame();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(physics.GetBodyList()->GetPosition());
  }
  state.counters["per_projectile"] = benchmark::Counter(static_cast<double>(state.iterations()) * kShots,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlightRawBox2DBody)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
