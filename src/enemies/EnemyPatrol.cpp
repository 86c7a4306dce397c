#include "enemies/EnemyPatrol.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/tags.hpp"
#include "enemies/mover_steps.hpp"
#include "platform/core/component_registry.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(EnemyPatrol);

namespace {

constexpr int kSlowest = 1;  // the speed roll, units per second, both ends drawn
constexpr int kFastest = 3;

// What turns a wanderer back: it re-rolls its spot while pressed against one of these.
constexpr std::array<std::string_view, 5> kBlockers{tags::wall, tags::gun, tags::floor, tags::Untagged, tags::enemy};

// The breakable props' component, known here by its registered name only: it lives with the
// props and may be missing from a build, in which case a prop is bumped and stays whole.
constexpr const char* kPropComponent = "destruction_object";
constexpr const char* kBreak = "dest";

void break_prop(gc::GameObject& prop) {
  for (const auto& c : prop.components()) {
    if (c->type_name() != kPropComponent) continue;
    auto op = c->type().methods.find(kBreak);
    if (op != c->type().methods.end()) op->second(*c);
    return;
  }
}

}  // namespace

void EnemyPatrol::reflect(gc::Fields<EnemyPatrol>& f) {
  GC_FIELD(f, startWaitTime);
  GC_FIELD(f, moveSpot);
  GC_FIELD(f, HealthBar);
  GC_FIELD(f, speed);
  GC_FIELD(f, waitTime);
  GC_FIELD(f, minX);
  GC_FIELD(f, maxX);
  GC_FIELD(f, minY);
  GC_FIELD(f, maxY);
}

void EnemyPatrol::on_start() {
  if (avatar_off()) return;
  begin();
}

void EnemyPatrol::begin() {
  wandering_ = true;
  waitTime = startWaitTime;
  move(moveSpot);
}

bool EnemyPatrol::avatar_off() const {
  gc::GameObject* p = world().find_with_tag(tags::Player);
  auto* avatar = p ? p->get_component<player>() : nullptr;
  return avatar && !avatar->enabled();
}

void EnemyPatrol::move(gc::Ref<gc::GameObject> spot) {
  const gc::Vec3 at = transform().position();
  minX = at.x - kWanderReach;
  maxX = at.x + kWanderReach;
  minY = at.y - kWanderReach;
  maxY = at.y + kWanderReach;
  mover_steps::set_move(game_object(), 1);
  // The draws are made whether or not the marker is there, so a missing one changes no roll.
  const float x = gc::random::range(minX, maxX);
  const float y = gc::random::range(minY, maxY);
  speed = static_cast<float>(gc::random::range_inclusive(kSlowest, kFastest));
  if (!spot) return;
  spot->transform().set_position({x, y, spot->transform().position().z});
  mover_steps::face(game_object(), x < at.x, HealthBar.get());
}

void EnemyPatrol::on_frame() {
  if (!wandering_) {
    if (avatar_off()) return;
    begin();
  }
  if (!moveSpot) return;
  const gc::Vec2 spot = moveSpot->transform().position().xy();
  mover_steps::approach(game_object(), spot, speed * world().time().delta_time);
  if (gc::distance(transform().position().xy(), spot) >= kSpotReached) return;
  if (waitTime <= 0) {
    waitTime = startWaitTime;
    move(moveSpot);
  } else {
    mover_steps::set_move(game_object(), 0);
    waitTime -= world().time().delta_time;
  }
}

void EnemyPatrol::on_solid_persist(const gc::Contact& contact) {
  // Contacts come whatever the enabled flag; a wanderer switched off does not wander.
  if (!enabled() || !wandering_) return;
  if (std::find(kBlockers.begin(), kBlockers.end(), contact.other_tag) != kBlockers.end()) {
    move(moveSpot);
    return;
  }
  if (contact.other_tag == tags::dest_object && contact.other) break_prop(*contact.other);
}
