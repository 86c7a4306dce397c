#include "items/pick_up_button.hpp"

#include <algorithm>
#include <limits>

#include "common/tags.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/inventory_object.hpp"
#include "items/object_colider.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/gun_object.hpp"

namespace pick_up_button {
namespace {

// The frame of the last press that acted, kept on the world.
struct LastPress {
  uint64_t frame = std::numeric_limits<uint64_t>::max();
};

// World items and ammunition share the first rank: both go into the backpack, and the one
// at the player's feet is the one meant.
int rank(Kind kind) {
  switch (kind) {
    case Kind::item:
    case Kind::ammo:
      return 0;
    case Kind::weapon:
      return 1;
    case Kind::stand:
    case Kind::gramophone:
      return 2;
  }
  return 3;
}

// The player stands at it.
template <class T>
bool ready(const T& c) {
  return c.canPickUp;
}
bool ready(const GramophoneInGame& g) { return g.CanGiveDisc; }

template <class T>
void add_ready(const gc::World& world, Kind kind, gc::Vec3 from, std::vector<Candidate>& out) {
  for (T* c : world.find_components<T>())
    if (ready(*c) && !c->game_object().destroy_pending())
      out.push_back({kind, c, (c->transform().position() - from).length()});
}

// Acts on one candidate; true when something happened to it.
bool act(const Candidate& c) {
  switch (c.kind) {
    case Kind::item: {
      auto* item = static_cast<inventory_object*>(c.target);
      item->pickUp();
      return !item->canPickUp;
    }
    case Kind::ammo: {
      auto* ammo = static_cast<ammo_object*>(c.target);
      ammo->pickUp();
      return !ammo->canPickUp || ammo->game_object().destroy_pending();
    }
    case Kind::weapon: {
      auto* weapon = static_cast<gun_object*>(c.target);
      weapon->pickUp();
      return !weapon->canPickUp;
    }
    case Kind::stand:
      static_cast<object_colider*>(c.target)->TurnOn();
      return true;
    case Kind::gramophone:
      return static_cast<GramophoneInGame*>(c.target)->GiveDiscs();
  }
  return false;
}

}  // namespace

std::vector<Candidate> in_reach(const gc::World& world) {
  const gc::GameObject* player = world.find_with_tag(tags::Player);
  const gc::Vec3 from = player ? player->transform().position() : gc::Vec3{};
  std::vector<Candidate> found;
  add_ready<inventory_object>(world, Kind::item, from, found);
  add_ready<ammo_object>(world, Kind::ammo, from, found);
  add_ready<gun_object>(world, Kind::weapon, from, found);
  add_ready<object_colider>(world, Kind::stand, from, found);
  add_ready<GramophoneInGame>(world, Kind::gramophone, from, found);
  // Stable: two at the same distance keep the order the scene made them in.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
    return a.distance < b.distance;
  });
  return found;
}

void press(gc::World& world) {
  LastPress& last = world.service<LastPress>();
  const uint64_t frame = world.time().frame_count;
  if (last.frame == frame) return;
  for (const Candidate& c : in_reach(world)) {
    if (act(c)) {
      last.frame = frame;
      return;
    }
  }
}

}  // namespace pick_up_button
