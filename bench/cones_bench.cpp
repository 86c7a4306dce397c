// Vision cones: one 18 x 10 room (walls and six pillars), 40 enemies walking back and forth,
// each casting a 51-ray cone against the walls every frame and one sight ray per physics step,
// and 100 projectiles in flight; 600 frames at 60 frames a second with the 50 Hz physics step.
//
// Three copies of the room run side by side, frame for frame: the enemies cast through the
// engine's queries ray by ray, through the engine's fan query, or straight on Box2D
// (b2World::RayCast with a callback that looks through everything but walls, no start-inside
// test). The counters are the median CPU time per frame of each and its ratio to Box2D's; the
// hit counters show all saw the same walls.
//
// A fourth copy runs the game's own enemies in the same room: each a brain (enemyScript) with
// its gun, aim marker, two-point patrol path and vision cone (FieldOfView: 51 rays of 4.5 over
// 30 degrees into its mesh after every frame), the avatar in the middle of the room. Their
// sight rays stop at walls only, so they patrol throughout; a brain casts its sight ray in the
// steps in which the avatar is inside its sight angle and range. Its counter is game_ms. A
// second benchmark runs the same enemies seeing the avatar, so they chase it (game_chase_ms).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "enemies/FieldOfView.hpp"
#include "enemies/enemyScript.hpp"
#include "enemies/enemy_gun_face.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "player/player.hpp"

namespace {

constexpr int kEnemies = 40;
constexpr int kProjectiles = 100;
constexpr int kConeRays = 51;
constexpr float kConeDegrees = 90;
constexpr float kConeRange = 6;
constexpr float kSightRange = 20;
constexpr int kFrames = 600;
constexpr int kSettleFrames = 30;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRoomW = 18, kRoomH = 10;

enum Layer { kDefault, kWalls, kEnemiesLayer, kProjectilesLayer, kPlayerLayer };

// How an enemy casts its cone: through the engine ray by ray, through the engine as one fan,
// straight on Box2D, or as the game's own enemy (brain and cone components), blind to the
// avatar or seeing it.
enum class Caster { engine, engine_fan, box2d, game, game_chase };

bool is_game(Caster c) { return c == Caster::game || c == Caster::game_chase; }

// The nearest wall on a ray, as a plain Box2D user would find it.
class NearestWall : public b2RayCastCallback {
 public:
  bool hit = false;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
    auto* rec = reinterpret_cast<gc::physics_detail::ColliderRec*>(f->GetUserData().pointer);
    if (!rec || rec->layer != kWalls) return -1;
    hit = true;
    fraction = frac;
    return frac;
  }
};

// Walks along x between two turning points; casts its cone every frame and a sight ray toward
// the middle of the room every physics step.
class ConeEnemy : public gc::Component {
 public:
  Caster caster = Caster::engine;
  float speed = 1.5f;
  float left = -7, right = 7;
  long* hits = nullptr;

  void on_physics_step() override {
    gc::Vec2 at = transform().position().xy();
    if (at.x > right) speed = -std::abs(speed);
    if (at.x < left) speed = std::abs(speed);
    get_component<gc::Rigidbody>()->set_velocity({speed, 0});
    gc::Vec2 to_middle = gc::Vec2{0.1f, 0.1f} - at;
    cast(at, to_middle, kSightRange);
  }
  void on_frame() override {
    gc::Vec2 origin = transform().position().xy();
    float start = (speed > 0 ? 0.0f : 180.0f) - kConeDegrees / 2;
    directions.clear();
    for (int i = 0; i < kConeRays; ++i)
      directions.push_back(gc::direction_of(start + kConeDegrees * static_cast<float>(i) / (kConeRays - 1)));
    if (caster == Caster::engine_fan) {
      world().system<gc::PhysicsSystem>()->queries().raycast_fan(origin, directions, kConeRange, fan_hits,
                                                                 gc::LayerMask::layer(kWalls), false);
      for (const gc::RaycastHit& hit : fan_hits)
        if (hit) ++*hits;
      return;
    }
    for (gc::Vec2 dir : directions) cast(origin, dir, kConeRange);
  }

 private:
  std::vector<gc::Vec2> directions;
  std::vector<gc::RaycastHit> fan_hits;

  void cast(gc::Vec2 origin, gc::Vec2 dir, float range) {
    auto* system = world().system<gc::PhysicsSystem>();
    if (caster != Caster::box2d) {
      if (system->queries().raycast(origin, dir, range, gc::LayerMask::layer(kWalls), false)) ++*hits;
      return;
    }
    gc::Vec2 d = dir.normalized();
    b2Vec2 p1(origin.x, origin.y);
    NearestWall wall;
    system->box2d().RayCast(&wall, p1, p1 + range * b2Vec2(d.x, d.y));
    if (wall.hit) ++*hits;
  }
};

// A projectile: a kinematic trigger box flying straight; leaving the room puts it back in the
// middle on the same heading, so a hundred are always in flight.
class Flyer : public gc::Component {
 public:
  void on_physics_step() override {
    gc::Vec3 at = transform().position();
    if (std::abs(at.x) > kRoomW / 2 + 1 || std::abs(at.y) > kRoomH / 2 + 1) transform().set_position({0, 0, 0});
  }
};

gc::GameObject* wall_piece(gc::World& world, gc::Vec2 at, gc::Vec2 size) {
  gc::GameObject* o = world.create_object("wall");
  o->set_layer(kWalls);
  o->transform().set_position({at.x, at.y, 0});
  o->add_component<gc::BoxCollider>()->set_size(size);
  return o;
}

// Rows between the pillars and the walls, so no enemy starts inside a wall.
float row_y(int i) { return (i % 4 == 0) ? -3.8f : (i % 4 == 1) ? -0.6f : (i % 4 == 2) ? 0.6f : 3.8f; }

// The game's enemy as a room scene builds it: root, body with brain, sprite and collider, the
// gun under the body, the aim marker ahead of it, the cone and a patrol path along its row.
void game_enemy(gc::World& world, gc::Vec2 at, float left, float right, bool sees_player) {
  gc::GameObject* root = world.create_object("Enemy");
  gc::GameObject* body = world.create_object("body", root);
  body->set_layer(kEnemiesLayer);
  body->transform().set_position({at.x, at.y, 0});
  auto* brain = body->add_component<enemyScript>();
  body->add_component<gc::SpriteRenderer>();
  auto* rb = body->add_component<gc::Rigidbody>();
  rb->set_body_type(gc::BodyType::kinematic);
  rb->set_fixed_rotation(true);
  body->add_component<gc::CircleCollider>()->set_radius(0.35f);
  world.create_object("gun", body)->add_component<enemy_gun_face>();
  brain->HealthBar = world.create_object("HealthBar", body);
  gc::GameObject* marker = world.create_object("aimEnemy");
  marker->transform().set_position({at.x + 1, at.y, 0});
  brain->aimEnemy = marker;
  gc::GameObject* cone = world.create_object("Cone", root);
  cone->add_component<FieldOfView>()->layerMask = gc::LayerMask::layer(kWalls);
  cone->add_component<gc::MeshRenderer>();
  brain->FieldOfView = cone;
  brain->cantScanThrough =
      gc::LayerMask::layer(kWalls) | (sees_player ? gc::LayerMask::layer(kPlayerLayer) : gc::LayerMask::none());
  brain->enemy = {EnemyApper{{}, gc::random::range(1.0f, 2.0f), 1, 100}};
  for (float x : {left, right}) {
    gc::GameObject* point = world.create_object("point", root);
    point->transform().set_position({x, at.y, 0});
    brain->path.push_back(point);
  }
}

void build_room(gc::World& world, Caster caster, long* hits) {
  world.set_layer_names({"Default", "walls", "enemies", "projectiles", "Player"});
  gc::install_physics(world);
  gc::random::seed(11);
  const float t = 0.5f;
  wall_piece(world, {0, -kRoomH / 2}, {kRoomW, t});
  wall_piece(world, {0, kRoomH / 2}, {kRoomW, t});
  wall_piece(world, {-kRoomW / 2, 0}, {t, kRoomH});
  wall_piece(world, {kRoomW / 2, 0}, {t, kRoomH});
  for (float x : {-5.0f, 0.0f, 5.0f})
    for (float y : {-2.0f, 2.0f}) wall_piece(world, {x, y}, {1, 1});
  if (is_game(caster)) {
    gc::GameObject* avatar = world.create_object("Player");
    avatar->set_tag("Player");
    avatar->set_layer(kPlayerLayer);
    avatar->transform().set_position({0.1f, 0.1f, 0});
    avatar->add_component<gc::CircleCollider>()->set_radius(0.3f);
    avatar->add_component<player>();
  }
  for (int i = 0; i < kEnemies; ++i) {
    float y = row_y(i);
    if (is_game(caster)) {
      game_enemy(world, {gc::random::range(-7.0f, 7.0f), y}, -7, 7, caster == Caster::game_chase);
      continue;
    }
    gc::GameObject* e = world.create_object("enemy");
    e->set_layer(kEnemiesLayer);
    e->transform().set_position({gc::random::range(-7.0f, 7.0f), y, 0});
    auto* body = e->add_component<gc::Rigidbody>();
    body->set_body_type(gc::BodyType::kinematic);
    body->set_fixed_rotation(true);
    e->add_component<gc::CircleCollider>()->set_radius(0.35f);
    auto* enemy = e->add_component<ConeEnemy>();
    enemy->caster = caster;
    enemy->hits = hits;
    enemy->speed = gc::random::range(1.0f, 2.0f) * (i % 2 ? 1.0f : -1.0f);
  }
  for (int i = 0; i < kProjectiles; ++i) {
    gc::GameObject* p = world.create_object("projectile");
    p->set_layer(kProjectilesLayer);
    p->transform().set_position({gc::random::range(-8.0f, 8.0f), gc::random::range(-4.5f, 4.5f), 0});
    auto* body = p->add_component<gc::Rigidbody>();
    body->set_body_type(gc::BodyType::kinematic);
    body->set_fixed_rotation(true);
    body->set_velocity(gc::direction_of(gc::random::range(0.0f, 360.0f)) * 10.0f);
    auto* box = p->add_component<gc::BoxCollider>();
    box->set_size({0.2f, 0.1f});
    box->set_trigger(true);
    p->add_component<Flyer>();
  }
}

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One copy of the room and the CPU time of each of its frames.
struct Run {
  gc::World world;
  long hits = 0;
  std::vector<double> frame_ms;
  explicit Run(Caster caster) {
    build_room(world, caster, &hits);
    // The game's enemies roll their existence at start: more join until forty take part. Their
    // queries go to the running world (the newest), so this copy is built last.
    if (is_game(caster)) world.step_frame(kFrame);
    for (int guard = 0; is_game(caster) && guard < 100; ++guard) {
      int missing = kEnemies - static_cast<int>(world.find_components<enemyScript>().size());
      if (missing <= 0) break;
      for (int i = 0; i < missing; ++i)
        game_enemy(world, {gc::random::range(-7.0f, 7.0f), row_y(i)}, -7, 7, caster == Caster::game_chase);
      world.step_frame(kFrame);
    }
    world.run_frames(kSettleFrames, kFrame);
    hits = 0;
    frame_ms.reserve(kFrames);
  }
  void frame() {
    double start = thread_cpu_ms();
    world.step_frame(kFrame);
    frame_ms.push_back(thread_cpu_ms() - start);
  }
};

void BM_Cones40Enemies100Projectiles600Frames(benchmark::State& state) {
  const Caster casters[] = {Caster::engine, Caster::engine_fan, Caster::box2d, Caster::game};
  const char* names[] = {"engine", "engine_fan", "box2d", "game"};
  constexpr int kRuns = 4;
  double ms[kRuns] = {};
  long hits[kRuns] = {};
  long enemies_left = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Run>> runs;
    for (Caster c : casters) runs.push_back(std::make_unique<Run>(c));
    for (int i = 0; i < kFrames; ++i)
      for (auto& run : runs) run->frame();
    for (int k = 0; k < kRuns; ++k) {
      ms[k] = median(runs[k]->frame_ms);
      hits[k] = runs[k]->hits;
    }
    enemies_left = static_cast<long>(runs[3]->world.find_components<enemyScript>().size());
  }
  for (int k = 0; k < kRuns; ++k) {
    state.counters[std::string(names[k]) + "_ms"] = ms[k];
    if (!is_game(casters[k])) state.counters[std::string(names[k]) + "_hits"] = static_cast<double>(hits[k]);
  }
  state.counters["game_enemies"] = static_cast<double>(enemies_left);
  state.counters["engine_ratio"] = ms[0] / ms[2];
  state.counters["engine_fan_ratio"] = ms[1] / ms[2];
}
BENCHMARK(BM_Cones40Enemies100Projectiles600Frames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The game's forty enemies alone in the room, seeing the avatar: they spot it, close in and
// keep it in sight, so each brain casts its sight ray in every physics step. A copy of its own,
// since the game's queries go to the running world.
void BM_GameEnemiesChasing600Frames(benchmark::State& state) {
  double ms = 0;
  long chasing = 0;
  for (auto _ : state) {
    Run run(Caster::game_chase);
    for (int i = 0; i < kFrames; ++i) run.frame();
    ms = median(run.frame_ms);
    chasing = 0;
    for (enemyScript* brain : run.world.find_components<enemyScript>())
      if (brain->e == enemyScript::Enemy::Chase) ++chasing;
  }
  state.counters["game_chase_ms"] = ms;
  state.counters["chasing"] = static_cast<double>(chasing);
}
BENCHMARK(BM_GameEnemiesChasing600Frames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
