#include "bot/auto_player.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "common/scenes.hpp"
#include "common/tags.hpp"
#include "dungeon/Door.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomController.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/enemyScript.hpp"
#include "enemies/tower.hpp"
#include "flow/SceneChanger.hpp"
#include "items/DiscInInv.hpp"
#include "items/GramophoneInGame.hpp"
#include "items/HealthPotion.hpp"
#include "items/Inventory.hpp"
#include "items/InventoryAmmoContainer.hpp"
#include "items/InventoryObjectContainer.hpp"
#include "items/inventory_object.hpp"
#include "items/object_colider.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/player.hpp"
#include "progression/SummaryUI.hpp"
#include "progression/progress_keys.hpp"
#include "props/ExplodeObject.hpp"
#include "props/destruction_object.hpp"
#include "story/DialogueManager.hpp"
#include "story/DialogueTrigger.hpp"
#include "story/Tutorial.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/guns.hpp"
#include "weapons/weapon_table.hpp"

namespace bot {
namespace {

// Keys it holds to walk, in the order of want_keys_.
constexpr gc::Key kWalkKeys[4] = {gc::Key::W, gc::Key::A, gc::Key::S, gc::Key::D};

// How far from an enemy it likes to stand, world units; farther when hurt.
constexpr float kFightDistance = 4.5f;
constexpr float kRetreatDistance = 7.0f;
constexpr float kHurt = 0.35f;       // of full health: below it the bot keeps away
constexpr float kDrinkBelow = 0.5f;  // of full health: below it a potion from the backpack is drunk
constexpr float kPunchReach = 0.7f;
// Frames between two clicks of the fire button (a shot fires on the release).
constexpr uint64_t kShotFrames = 8;
// Frames it strafes one way before turning.
constexpr uint64_t kStrafeFrames = 90;
// A pick-up not taken within this many frames of going for it is left where it lies.
constexpr uint64_t kLootPatience = 200;
// How far inside a door the walk lines up with the opening, world units.
constexpr float kDoorInset = 1.6f;
constexpr float kDoorLineUp = 0.3f;  // the opening is two units wide
// How far inside the room's outline an enemy must stand to be seen from in it.
constexpr float kSightMargin = 0.7f;
// An enemy this close is fought wherever it stands.
constexpr float kArmsLength = 2.0f;
// An enemy this close to where a door's passage crosses the room's outline stands in the doorway.
constexpr float kDoorway = 1.0f;
// Speed of the player's bullets (the weapon shots' moveSpeed), to aim ahead of a walker.
constexpr float kShotSpeed = 16;
// E presses on a pick-up that stays before it is left where it lies (a full backpack).
constexpr int kTakeTries = 3;
// An enemy this close to the far side of a door makes the bot wait before it goes through,
// for at most kDoorPatience frames.
constexpr float kDoorWatch = 5.5f;
constexpr uint64_t kDoorPatience = 900;
constexpr float kGazeCos = 0.5f;  // within 60 degrees of its gaze
// A chasing enemy farther than this gives up (enemyScript's lose distance, and a margin).
constexpr float kOutOfSight = 6.5f;
// Frames in combat without an enemy in reach after which the bot says it is trapped.
constexpr uint64_t kTrappedFrames = 3600;
// Frames standing in the middle in combat before a shot stirs the enemies.
constexpr uint64_t kStirAfter = 300;
// Half the box around the weapon whose enemies a shot alerts (guns::enemies_in_alert_box).
constexpr gc::Vec2 kAlertHalf{9, 5};
// How far before the door line it dashes: the dash (1.5 units) lands past the far barrier.
constexpr float kDashFrom = 0.9f;
// Frames without moving while walking that count as stuck.
constexpr uint64_t kStuckFrames = 90;
// The props it walks round: those this near, their solid boxes grown by the avatar's radius
// (its circle sits kFeet below its position) and a margin; corners a little farther out.
constexpr float kPropsNear = 12;
constexpr float kAvatarRadius = 0.3f;
constexpr gc::Vec2 kFeet{0, -0.2f};
constexpr float kPropMargin = 0.15f;
constexpr float kCornerOut = 0.2f;
constexpr float kCornerReached = 0.15f;
// Pointer positions it may use: on screen, a little in from the edge.
constexpr float kScreenMargin = 3;

const char* const kGoalNames[] = {"Wait",     "LeaveSummary", "Fight",    "TakeWeapon", "Loot", "Explore",
                                  "TakeDisc", "CarryDisc",    "ReachEnd", "Idle",       "Heal", "EnterGate",
                                  "Listen",   "WakeBoss",     "Learn",    "Reload"};

bool live(const gc::GameObject* o) { return o && o->active_in_hierarchy() && !o->destroy_pending(); }

}  // namespace

const char* goal_name(Goal goal) { return kGoalNames[static_cast<int>(goal)]; }

// ---- what the bot reads in one frame ----------------------------------------------------------

struct AutoPlayer::View {
  gc::GameObject* body = nullptr;
  player* avatar = nullptr;
  guns* weapons = nullptr;
  RoomController* rooms = nullptr;
  SummaryUI* summary = nullptr;
  gc::Vec2 at{};
  float room_w = 18, room_h = 10;
  Cell cell;
  Room* room = nullptr;  // the registered room under the avatar, if any
  gc::Vec2 room_centre{};
  std::vector<EnemyHealth*> foes;  // alive and in sight, nearest first

  bool in_room(gc::Vec2 p, float margin = 0) const {
    return room && std::abs(p.x - room_centre.x) < room_w / 2 - margin &&
           std::abs(p.y - room_centre.y) < room_h / 2 - margin;
  }
  // A point kept inside the room's floor, clear of its walls.
  gc::Vec2 inside(gc::Vec2 p) const {
    float hx = room_w / 2 - 1.6f, hy = room_h / 2 - 1.6f;
    return {std::clamp(p.x, room_centre.x - hx, room_centre.x + hx),
            std::clamp(p.y, room_centre.y - hy, room_centre.y + hy)};
  }
};

// ---- one frame --------------------------------------------------------------------------------

void AutoPlayer::play(uint64_t frame, std::vector<gc::InputEvent>& out) {
  frame_ = frame;
  std::fill(std::begin(want_keys_), std::end(want_keys_), false);
  want_pointer_ = false;

  View v;
  v.summary = world_.find_component<SummaryUI>();
  v.rooms = world_.find_component<RoomController>();
  if (gc::GameObject* body = world_.find_with_tag(tags::Player)) {
    v.body = body;
    v.avatar = body->get_component<player>();
    v.at = body->transform().position().xy();
  }
  if (gc::GameObject* manager = world_.find_with_tag(tags::gun_manager)) v.weapons = manager->get_component<guns>();
  if (v.rooms != level_.get()) {
    forget_level();
    brought_weapon_ = v.rooms && v.weapons ? v.weapons->actual_gun : -1;
  }
  level_ = v.rooms;
  if (v.rooms)
    for (const gc::Ref<Room>& r : v.rooms->loadedRooms)
      if (r) {
        v.room_w = static_cast<float>(r->Width);
        v.room_h = static_cast<float>(r->Height);
        break;
      }
  v.cell = {static_cast<int>(std::floor((v.at.x + v.room_w / 2) / v.room_w)),
            static_cast<int>(std::floor((v.at.y + v.room_h / 2) / v.room_h))};
  // The room it is in is the one the game has entered (the avatar's marker in the room's
  // area): standing in a doorway, the cell under the avatar may already be the next room
  // while the barriers still keep it in this one.
  if (v.rooms && v.rooms->currRoom) v.cell = {v.rooms->currRoom->X, v.rooms->currRoom->Y};
  v.room = room_at(v, v.cell);
  if (v.room) v.room_centre = v.room->GetRoomCentre().xy();
  for (EnemyHealth* e : world_.find_components<EnemyHealth>()) {
    gc::GameObject& o = e->game_object();
    if (!live(&o) || e->health <= 0 || (o.tag() != tags::enemy && o.tag() != tags::Boss)) continue;
    // A sleeping boss takes no hits: it is woken, not fought.
    if (!e->enabled()) continue;
    // Seen: on this room's floor. One standing in a doorway beyond the barrier is next door.
    // So is one at arm's length, wherever it stands (in a doorway with the avatar).
    gc::Vec2 at = o.transform().position().xy();
    // And one in one of the room's doorways while the barriers are open: shut, they keep it
    // out of reach.
    bool open = v.avatar && !v.avatar->inCombat;
    if (v.in_room(at, kSightMargin) || gc::distance(at, v.at) < kArmsLength || (open && in_doorway(v, at)))
      v.foes.push_back(e);
  }
  // The boss's towers first: while one stands, the boss is healed.
  std::sort(v.foes.begin(), v.foes.end(), [&](EnemyHealth* a, EnemyHealth* b) {
    const bool ta = a->get_component<tower>() != nullptr, tb = b->get_component<tower>() != nullptr;
    if (ta != tb) return ta;
    return gc::distance(a->game_object().transform().position().xy(), v.at) <
           gc::distance(b->game_object().transform().position().xy(), v.at);
  });
  note_kills(v);
  if (gc::distance(v.at, last_at_) > 0.02f) {
    last_at_ = v.at;
    still_since_ = frame;
  }

  if (v.room && !visited(v.cell)) {
    visited_.push_back(v.cell);
    gc::log_info("autoplay: frame " + std::to_string(frame) + ": entered room " + std::to_string(v.cell.x) + ", " +
                 std::to_string(v.cell.y) + " (" + std::to_string(visited_.size()) + " rooms)");
    std::string end_name = v.rooms->currentWorldName + "-" + room_kinds::End + " ";
    if (end_room_frame_ < 0 && v.room->game_object().name().rfind(end_name, 0) == 0) {
      end_room_frame_ = static_cast<int64_t>(frame);
      gc::log_info("autoplay: frame " + std::to_string(frame) + ": reached the end room");
    }
  }

  note_props(v);
  Goal next = choose(v);
  if (next != goal_)
    gc::log_info(std::string("autoplay: frame ") + std::to_string(frame) + ": " + goal_name(goal_) + " -> " +
                 goal_name(next));
  goal_ = next;
  emit(out);
}

void AutoPlayer::forget_level() {
  visited_.clear();
  given_up_.clear();
  foes_.clear();
  loot_target_ = {};
  end_room_frame_ = -1;
}

bool AutoPlayer::in_doorway(const View& v, gc::Vec2 at) const {
  const gc::Vec2 sides[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (gc::Vec2 side : sides) {
    gc::Vec2 door = v.room_centre + gc::Vec2{side.x * v.room_w / 2, side.y * v.room_h / 2};
    if (gc::distance(at, door) < kDoorway) return true;
  }
  return false;
}

bool AutoPlayer::visited(Cell c) const { return std::find(visited_.begin(), visited_.end(), c) != visited_.end(); }

void AutoPlayer::note_kills(const View& v) {
  for (const gc::Ref<gc::GameObject>& foe : foes_) {
    EnemyHealth* h = foe ? foe->get_component<EnemyHealth>() : nullptr;
    if (!h || h->health <= 0)
      gc::log_info("autoplay: frame " + std::to_string(frame_) + ": enemy down (" + std::to_string(++kills_) + ")");
  }
  foes_.clear();
  for (EnemyHealth* e : v.foes) foes_.push_back(&e->game_object());
}

// ---- choosing the goal --------------------------------------------------------------------

Goal AutoPlayer::choose(const View& v) {
  if (v.summary && v.summary->isOpened) {
    leave_summary(v);
    return Goal::LeaveSummary;
  }
  // A story character holds the avatar until its dialogue is over: listen to the end. Space
  // goes on (E might take something lying at the avatar's feet).
  if (const auto* box = world_.find_component<DialogueManager>(); box && box->isOpen) {
    if (box->continue_btn && box->continue_btn->interactable && frame_ % 10 == 0) press_once(gc::Key::Space);
    return Goal::Listen;
  }
  // Until the release the avatar's component is off; while it dies the input does nothing.
  if (!v.rooms) {
    // Outside a level: the tutorial's lessons, its disc to take and hand in, or the hub.
    if (learn(v)) return Goal::Learn;
    if (Goal g; outside_level(v, g)) return g;
  }
  if (!v.avatar || !v.avatar->enabled() || v.avatar->isDying || !v.weapons || !v.rooms || !v.room) return Goal::Wait;

  if (drink(v)) return Goal::Heal;
  if (reload_from_backpack(v)) return Goal::Reload;
  if (make_room_for_disc(v)) return Goal::TakeDisc;
  if (!v.foes.empty()) {
    // Fists against enemies that shoot lose: cartridges for the dry weapon in hand, or a
    // weapon that can shoot, lying in the room are worth the walk, even through the fight.
    if (gc::GameObject* weapon = weapon_to_fight_with(v)) {
      take(v, weapon);
      return Goal::TakeWeapon;
    }
    fight(v);
    return Goal::Fight;
  }
  // In combat with no enemy in this room: one next door has seen the avatar through the
  // opening and the barriers are shut. Standing at the barrier would keep it so; back in the
  // room's middle it loses sight, gives up the chase, and the barriers open.
  if (v.avatar->inCombat) {
    if (!in_standoff_) standoff_since_ = frame_;
    in_standoff_ = true;
    stand_off(v);
    // Caught in a doorway as the barriers of both rooms closed, with the enemy that keeps
    // them closed on the far side, nothing a player can do ends it. Said once, so that a long
    // run that stops here says why.
    if (frame_ > standoff_since_ + kTrappedFrames && !trapped_told_) {
      trapped_told_ = true;
      gc::log_warning("autoplay: frame " + std::to_string(frame_) + ": the barriers have stayed shut for " +
                      std::to_string(kTrappedFrames) + " frames with no enemy in reach");
    }
    return Goal::Fight;
  }
  in_standoff_ = false;
  trapped_told_ = false;

  // What lies in this room and is worth the walk: a weapon while the hand is empty or dry,
  // ammunition and items always.
  bool hand_empty = v.weapons->actual_gun == -1;
  bool hand_dry = !hand_empty && v.weapons->ammo + v.weapons->maxammo == 0;
  gc::GameObject* best = nullptr;
  bool best_is_weapon = false;
  float best_d = 1e9f;
  auto reachable = [&](gc::GameObject& o) {
    return live(&o) && v.in_room(o.transform().position().xy(), 0.5f) &&
           std::find(given_up_.begin(), given_up_.end(), &o) == given_up_.end();
  };
  auto consider = [&](gc::GameObject& o, bool weapon) {
    if (!reachable(o)) return;
    float d = gc::distance(o.transform().position().xy(), v.at);
    if (d < best_d) best = &o, best_d = d, best_is_weapon = weapon;
  };
  auto damage_of = [&](int index) {
    return index >= 0 && index < static_cast<int>(v.weapons->guns_damage.size())
               ? v.weapons->guns_damage[static_cast<size_t>(index)]
               : 1.0f;
  };
  // A weapon brought into the level (the tutorial's pistol, short of cartridges) is weak
  // while it is still in hand: a stronger one lying about is worth a swap.
  bool hand_weak = brought_weapon_ >= 0 && v.weapons->actual_gun == brought_weapon_;
  if (hand_empty || hand_dry || hand_weak) {
    // The weapon that can deal the most damage with what it carries; throwables leave the hand.
    float best_score = hand_weak && !hand_dry
                           ? static_cast<float>(v.weapons->ammo + v.weapons->maxammo) * damage_of(brought_weapon_)
                           : 0.0f;
    for (gun_object* g : world_.find_components<gun_object>()) {
      int index = g->number_of_gun - 1;
      if (weapon_table::is_throwable(index) || !reachable(g->game_object())) continue;
      float score = static_cast<float>(g->ammo + g->maxammo) * damage_of(index);
      if (score > best_score) best_score = score, best = &g->game_object(), best_is_weapon = true;
    }
  }
  // An empty hand goes for the weapon first: the rest can wait until it can fight.
  if (!(hand_empty && best)) {
    for (ammo_object* a : world_.find_components<ammo_object>()) consider(a->game_object(), false);
    for (inventory_object* i : world_.find_components<inventory_object>()) consider(i->game_object(), false);
  }
  if (best) {
    take(v, best);
    return best_is_weapon && hand_empty ? Goal::TakeWeapon : Goal::Loot;
  }
  loot_target_ = {};

  if (carry_disc(v)) return Goal::CarryDisc;

  Cell step, last;
  if (route(
          v, v.cell, [&](Cell c) { return !visited(c); }, step, last)) {
    walk_to_room(v, step);
    return Goal::Explore;
  }

  // The chapter's disc lies in the end room: walking there, the loot goal takes it.
  std::string end_name = v.rooms->currentWorldName + "-" + room_kinds::End + " ";
  auto is_end = [&](Cell c) {
    Room* r = room_at(v, c);
    return r && r->game_object().name().rfind(end_name, 0) == 0;
  };
  if (!is_end(v.cell) && route(v, v.cell, is_end, step, last)) {
    walk_to_room(v, step);
    return Goal::ReachEnd;
  }
  if (is_end(v.cell) && wake_boss(v)) return Goal::WakeBoss;
  steer(v.at, v.room_centre, 0.3f);
  return Goal::Idle;
}

// ---- the boss --------------------------------------------------------------------------------

bool AutoPlayer::wake_boss(const View& v) {
  gc::GameObject* boss = world_.find_with_tag(tags::Boss);
  auto* health = boss ? boss->get_component<EnemyHealth>() : nullptr;
  if (!health || health->enabled() || !live(boss)) return false;
  // The boss character of this room: walk into it. Its words (the Listen goal) wake the boss.
  for (DialogueTrigger* character : world_.find_components<DialogueTrigger>()) {
    gc::GameObject* o = &character->game_object();
    if (!live(o) || !v.in_room(o->transform().position().xy())) continue;
    steer(v.at, o->transform().position().xy(), 0.1f);
    return true;
  }
  return false;
}

// ---- the disc and the hub --------------------------------------------------------------------

bool AutoPlayer::carry_disc(const View& v) {
  if (world_.find_components<DiscInInv>().empty()) return false;
  // Far off, the start room is switched off with its gramophone, which lookups do not see:
  // it is still where it stands, so it is looked for among every object.
  gc::GameObject* gramophone = nullptr;
  for (gc::GameObject* o : world_.objects())
    if (o->tag() == tags::GramophoneInGame && !o->destroy_pending()) gramophone = o;
  if (!gramophone) return false;
  gc::Vec2 at = gramophone->transform().position().xy();
  Cell target{static_cast<int>(std::floor((at.x + v.room_w / 2) / v.room_w)),
              static_cast<int>(std::floor((at.y + v.room_h / 2) / v.room_h))};
  Cell step, last;
  if (!(v.cell == target)) {
    if (!route(
            v, v.cell, [&](Cell c) { return c == target; }, step, last))
      return false;
    walk_to_room(v, step);
    return true;
  }
  // The gramophone stands against a wall on a solid body: its hand-in area reaches out in
  // front of it, toward the room.
  // (the area is 1.6 tall, centred 0.3 above the gramophone; its body is thin).
  gc::Vec2 front = at + gc::Vec2{0, at.y < v.room_centre.y ? 0.9f : -0.3f};
  steer(v.at, front, 0.2f);
  const GramophoneInGame* record = gramophone->get_component<GramophoneInGame>();
  if (record && record->CanGiveDisc && frame_ % 20 == 0) press_once(gc::Key::E);
  return true;
}

bool AutoPlayer::make_room_for_disc(const View& v) {
  // The disc goes into the backpack like any item; with every slot taken, one thing carried
  // is let go first: a click on its slot uses it (a potion is drunk) or drops it.
  bool disc_here = false;
  for (inventory_object* item : world_.find_components<inventory_object>())
    disc_here = disc_here || (live(&item->game_object()) && item->game_object().name().rfind("Disc", 0) == 0 &&
                              v.in_room(item->transform().position().xy()));
  const Inventory* bag = world_.find_component<Inventory>();
  if (!disc_here || !bag || std::find(bag->isFull.begin(), bag->isFull.end(), false) != bag->isFull.end()) return false;
  std::vector<gc::GameObject*> carried;
  for (InventoryObjectContainer* c : world_.find_components<InventoryObjectContainer>())
    carried.push_back(&c->game_object());
  for (InventoryAmmoContainer* c : world_.find_components<InventoryAmmoContainer>())
    carried.push_back(&c->game_object());
  for (gc::GameObject* entry : carried)
    if (live(entry) && entry->get_component<gc::Button>() && !entry->get_component<DiscInInv>()) {
      click_widget(*entry);
      return true;
    }
  return false;
}

bool AutoPlayer::outside_level(const View& v, Goal& goal) {
  if (!v.avatar || !v.avatar->enabled() || v.avatar->isDying) return false;
  if (carry_disc(v)) {
    goal = Goal::CarryDisc;
    return true;
  }
  for (inventory_object* item : world_.find_components<inventory_object>())
    if (live(&item->game_object()) && item->game_object().name().rfind("Disc", 0) == 0) {
      take(v, &item->game_object());
      goal = Goal::TakeDisc;
      return true;
    }
  goal = Goal::EnterGate;
  return enter_gate(v);
}

bool AutoPlayer::enter_gate(const View& v) {
  if (!v.avatar || !v.avatar->enabled() || v.avatar->isDying) return false;
  // The first open gate whose chapter is not yet won, else the first gate.
  SceneChanger* chosen = nullptr;
  for (SceneChanger* gate : world_.find_components<SceneChanger>()) {
    if (!progress::gate_unlocked(gate->num) || progress::gate_completed(gate->num)) continue;
    if (!chosen || gate->num < chosen->num) chosen = gate;
  }
  if (!chosen)
    for (SceneChanger* gate : world_.find_components<SceneChanger>())
      if (gate->num == 0) chosen = gate;
  if (!chosen) return false;
  steer(v.at, chosen->transform().position().xy(), 0.1f);
  return true;
}

// ---- the tutorial ---------------------------------------------------------------------------

bool AutoPlayer::learn(const View& v) {
  Tutorial* lesson = world_.find_component<Tutorial>();
  if (!lesson || !v.avatar || !v.avatar->enabled() || v.avatar->isDying || !v.weapons) return false;
  // A stand's screen covers the room: once its step has passed, its CLOSE button shuts it.
  if (close_screens()) return true;
  // The room is one screen around (0, 0): the lessons' things all stand in it.
  const gc::Vec2 middle{0, 0};
  auto at = [](const gc::Ref<gc::GameObject>& o) { return o->transform().position().xy(); };
  switch (lesson->popUpIndex) {
    case 0:
      return true;  // the welcome: read it
    case 1:
      steer(v.at, middle + gc::Vec2{1.5f, -0.5f}, 0.2f);
      return true;
    case 2:
      steer(v.at, v.at.x < 1.0f ? middle + gc::Vec2{2.5f, -0.5f} : middle + gc::Vec2{-0.5f, -0.5f}, 0.2f);
      if (v.avatar->isMoving) press_once(gc::Key::Space);
      return true;
    case 3:
      if (lesson->jug) hit(v, *lesson->jug);
      return true;
    case 5:
      if (lesson->chest) hit(v, *lesson->chest);
      return true;
    case 4:
    case 6:
    case 9: {
      // What the last lesson left lies about: the nearest pick-up is taken.
      gc::GameObject* best = nullptr;
      float best_d = 1e9f;
      auto consider = [&](gc::GameObject& o) {
        if (!live(&o)) return;
        float d = gc::distance(o.transform().position().xy(), v.at);
        if (d < best_d) best = &o, best_d = d;
      };
      for (ammo_object* a : world_.find_components<ammo_object>()) consider(a->game_object());
      for (gun_object* g : world_.find_components<gun_object>()) consider(g->game_object());
      for (inventory_object* i : world_.find_components<inventory_object>()) consider(i->game_object());
      if (best) {
        loot_since_ = frame_;  // no giving up here: the lesson waits for it
        take(v, best);
      }
      return true;
    }
    case 7:
      // The ammunition in the backpack: a click on its entry loads it.
      for (InventoryAmmoContainer* c : world_.find_components<InventoryAmmoContainer>())
        if (live(&c->game_object()) && c->game_object().get_component<gc::Button>()) {
          click_widget(c->game_object());
          return true;
        }
      return true;
    case 8: {
      if (!lesson->enemy) return true;
      gc::Vec2 them = at(lesson->enemy);
      steer(v.at, them + gc::Vec2{3.0f, -1.2f}, 0.25f);
      aim_at(v, them);
      guns& w = *v.weapons;
      if (w.reloading) return true;
      if (w.ammo <= 0) {
        if (w.maxammo > 0) press_once(gc::Key::R);
        return true;
      }
      if (want_pointer_ && !mouse_held_ && frame_ >= next_shot_ && gc::distance(v.at, them) < 4.5f) click_ = true;
      return true;
    }
    case 10:
      if (lesson->skillUI) open_stand(v, *lesson->skillUI);
      return true;
    case 11:
      if (lesson->unlockUI) open_stand(v, *lesson->unlockUI);
      return true;
    default:
      return false;  // the way to the gramophone: the disc goals hand it in
  }
}

void AutoPlayer::hit(const View& v, gc::GameObject& target) {
  // From its left, a little above its foot, where the punch's box covers it.
  gc::Vec2 aim = target.transform().position().xy() + gc::Vec2{0, 0.3f};
  gc::Vec2 spot = aim + gc::Vec2{-0.8f, 0};
  steer(v.at, spot, 0.12f);
  look_at(aim + gc::Vec2{1.5f, 0});
  if (gc::distance(v.at, spot) < 0.3f && want_pointer_ && !mouse_held_ && frame_ >= next_shot_ + 10) click_ = true;
}

void AutoPlayer::open_stand(const View& v, gc::GameObject& screen) {
  // The stand is the object whose object_colider opens this screen; E there opens it.
  for (object_colider* stand : world_.find_components<object_colider>()) {
    if (stand->canvas.get() != &screen) continue;
    gc::Vec2 at = stand->transform().position().xy();
    // Beside its body on the room's side, inside the area that offers it.
    steer(v.at, at + gc::Vec2{0.95f, -0.3f}, 0.15f);
    if (stand->canPickUp && frame_ % 20 == 0) press_once(gc::Key::E);
    return;
  }
}

bool AutoPlayer::close_screens() {
  for (object_colider* stand : world_.find_components<object_colider>()) {
    gc::GameObject* screen = stand->canvas.get();
    const gc::Canvas* canvas = screen ? screen->get_component<gc::Canvas>() : nullptr;
    if (!canvas || !canvas->enabled()) continue;
    std::vector<gc::GameObject*> open{screen};
    while (!open.empty()) {
      gc::GameObject* o = open.back();
      open.pop_back();
      if (o->name() == "Close" && o->get_component<gc::Button>()) {
        click_widget(*o);
        return true;
      }
      for (gc::GameObject* c : o->children()) open.push_back(c);
    }
  }
  return false;
}

// ---- the summary --------------------------------------------------------------------------

void AutoPlayer::leave_summary(const View& v) {
  // The button shown is the way on: respawn after a death, back to the hub after a win. A
  // click is a press and a release over the button, on two frames.
  gc::GameObject* button = nullptr;
  for (const gc::Ref<gc::GameObject>& b : {v.summary->respawn_btn, v.summary->bckToSpawn_btn})
    if (live(b.get())) {
      button = b.get();
      break;
    }
  if (button) click_widget(*button);
}

// ---- a fight with no enemy in the room -------------------------------------------------------

void AutoPlayer::stand_off(const View& v) {
  // The in-combat flag clears when a chasing enemy gives up its search. One that stopped
  // chasing in a room that was switched off never does; a shot stirs the enemies near the
  // weapon into a chase they then give up, as the avatar backs off out of their sight.
  // While an enemy still chases or searches, the flag clears by itself once it gives up: the
  // avatar only keeps out of its sight, in the middle of the room or farther from it.
  gc::Vec2 spot = v.room_centre;
  bool someone_after_it = false;
  for (enemyScript* brain : world_.find_components<enemyScript>()) {
    gc::GameObject& o = brain->game_object();
    if (!live(&o) || brain->e == enemyScript::Enemy::Idle || brain->e == enemyScript::Enemy::Spin) continue;
    gc::Vec2 them = o.transform().position().xy();
    if (gc::distance(them, v.at) > kAlertHalf.x * 2) continue;
    someone_after_it = true;
    if (gc::distance(them, spot) < kOutOfSight) spot = v.inside(them + (spot - them).normalized() * kOutOfSight);
  }
  if (someone_after_it) stirring_ = false;
  if (!stirring_ && !someone_after_it && frame_ > still_since_ + kStirAfter) stirring_ = true;
  if (!stirring_) {
    steer(v.at, spot, 0.3f);
    return;
  }
  gc::Vec2 from = v.weapons->gun_sprite ? v.weapons->gun_sprite->transform().position().xy() : v.at;
  EnemyHealth* nearest = nullptr;
  float best = 1e9f;
  for (EnemyHealth* e : world_.find_components<EnemyHealth>()) {
    gc::GameObject& o = e->game_object();
    if (!live(&o) || e->health <= 0 || o.tag() != tags::enemy) continue;
    float d = gc::distance(o.transform().position().xy(), from);
    if (d < best) best = d, nearest = e;
  }
  if (!nearest || v.weapons->actual_gun == -1) {
    stirring_ = false;
    still_since_ = frame_;
    return;
  }
  gc::Vec2 them = nearest->game_object().transform().position().xy();
  gc::Vec2 gap = them - from;
  bool heard = std::abs(gap.x) < kAlertHalf.x - 0.5f && std::abs(gap.y) < kAlertHalf.y - 0.5f;
  if (!heard) {
    steer(v.at, v.inside(them), 0.3f);
    return;
  }
  aim_at(v, them);
  if (v.weapons->reloading) return;
  if (v.weapons->ammo <= 0) {
    if (v.weapons->maxammo > 0) press_once(gc::Key::R);
    return;
  }
  if (want_pointer_ && !mouse_held_ && frame_ >= next_shot_) {
    click_ = true;
    stirring_ = false;
    still_since_ = frame_;  // and back to the middle to be lost again
  }
}

// ---- healing --------------------------------------------------------------------------------

bool AutoPlayer::drink(const View& v) {
  // Hurt, with a potion in the backpack: a click on its slot drinks it, as a player would.
  if (v.avatar->maxHealth <= 0 || v.avatar->health >= kDrinkBelow * v.avatar->maxHealth) return false;
  for (HealthPotion* potion : world_.find_components<HealthPotion>()) {
    gc::GameObject& item = potion->game_object();
    if (!live(&item) || !item.get_component<gc::Button>()) continue;
    click_widget(item);
    return true;
  }
  return false;
}

bool AutoPlayer::reload_from_backpack(const View& v) {
  // The magazine nearly spent and no spare cartridges: ammunition for this weapon carried in
  // the backpack is loaded with a click on its entry (ammunition for another stays there).
  guns& w = *v.weapons;
  if (w.actual_gun < 0 || w.maxammo > 0 || w.ammo > 2) return false;
  for (InventoryAmmoContainer* c : world_.find_components<InventoryAmmoContainer>()) {
    gc::GameObject& entry = c->game_object();
    if (!live(&entry) || c->ammo_type != w.actual_gun || c->ammo_amount <= 0 || !entry.get_component<gc::Button>())
      continue;
    click_widget(entry);
    return true;
  }
  return false;
}

gc::GameObject* AutoPlayer::weapon_to_fight_with(const View& v) const {
  // Bare hands, or a weapon with no cartridges left: ammunition for the weapon in hand lying
  // in the room, else a weapon that can shoot (loaded, or with its ammunition lying here or
  // in the backpack).
  const int hand = v.weapons->actual_gun;
  const bool dry = hand != -1 && v.weapons->ammo + v.weapons->maxammo <= 0;
  if (hand != -1 && !dry) return nullptr;
  auto usable = [&](gc::GameObject& o) {
    return live(&o) && v.in_room(o.transform().position().xy(), 0.5f) &&
           std::find(given_up_.begin(), given_up_.end(), &o) == given_up_.end();
  };
  gc::GameObject* best = nullptr;
  float best_d = 1e9f;
  auto consider = [&](gc::GameObject& o) {
    float d = gc::distance(o.transform().position().xy(), v.at);
    if (d < best_d) best = &o, best_d = d;
  };
  auto ammo_lies = [&](int index) {
    for (ammo_object* a : world_.find_components<ammo_object>())
      if (a->ammo_type == index && usable(a->game_object())) return true;
    // or carried in the backpack, loaded with a click once the weapon is in hand
    for (InventoryAmmoContainer* c : world_.find_components<InventoryAmmoContainer>())
      if (c->ammo_type == index && c->ammo_amount > 0 && live(&c->game_object())) return true;
    return false;
  };
  if (dry) {
    for (ammo_object* a : world_.find_components<ammo_object>())
      if (a->ammo_type == hand && usable(a->game_object())) consider(a->game_object());
    if (best) return best;
  }
  for (gun_object* g : world_.find_components<gun_object>()) {
    gc::GameObject& o = g->game_object();
    int index = g->number_of_gun - 1;
    if (!usable(o) || weapon_table::is_throwable(index) || index == hand) continue;
    if (g->ammo + g->maxammo > 0 || ammo_lies(index)) consider(o);
  }
  return best;
}

void AutoPlayer::click_widget(gc::GameObject& widget) {
  gc::UiBox box = gc::ui_box(widget, gc::screen_width(), gc::screen_height());
  gc::Vec2 c = box.center();
  pointer_ = {std::round(c.x), std::round(static_cast<float>(gc::screen_height()) - c.y)};
  want_pointer_ = true;
  if (!mouse_held_ && frame_ >= next_shot_) click_ = true;
}

// ---- fighting -----------------------------------------------------------------------------

void AutoPlayer::fight(const View& v) {
  guns& w = *v.weapons;
  EnemyHealth* foe = v.foes.front();
  gc::Vec2 them = foe->game_object().transform().position().xy();
  gc::Vec2 away = v.at - them;
  float d = away.length();
  gc::Vec2 out = d > 0.001f ? away * (1 / d) : gc::Vec2{1, 0};
  bool bare = w.actual_gun == -1;
  bool hurt = v.avatar->maxHealth > 0 && v.avatar->health < kHurt * v.avatar->maxHealth;

  // Keep the distance the weapon wants: close in with bare hands, back off when hurt,
  // otherwise circle the enemy, turning now and then (by the frame count: no dice).
  float want = bare ? kPunchReach : (hurt ? kRetreatDistance : kFightDistance);
  gc::Vec2 to;
  if (d > want + 1.0f)
    to = them + out * want;
  else if (d < want - 0.7f)
    to = v.at + out * 2.0f;
  else {
    gc::Vec2 side{-out.y, out.x};
    if ((frame_ / kStrafeFrames) % 2) side = side * -1;
    to = v.at + side * 1.5f;
  }
  gc::Vec2 inside = v.inside(to);
  // Pressed against a wall while backing off: slide along it instead.
  if (gc::distance(inside, v.at) < 0.2f) inside = v.inside(v.at + gc::Vec2{out.y, -out.x} * 2.0f);
  steer(v.at, inside, bare ? 0.1f : 0.25f);

  // Aim where the enemy will be when the shot arrives.
  gc::Vec2 lead = them;
  if (auto* body = foe->game_object().get_component<gc::Rigidbody>()) lead = them + body->velocity() * (d / kShotSpeed);
  aim_at(v, bare ? them : lead);
  if (bare) {
    if (d < kPunchReach + 0.6f && frame_ >= next_shot_ && want_pointer_) click_ = true;
    return;
  }
  if (w.reloading) return;
  if (w.ammo <= 0) {
    if (w.maxammo > 0)
      press_once(gc::Key::R);
    else
      press_once(gc::Key::F);  // a dry weapon is dead weight: fists are better
    return;
  }
  if (want_pointer_ && !mouse_held_ && frame_ >= next_shot_) click_ = true;
}

void AutoPlayer::aim_at(const View& v, gc::Vec2 target) {
  // The shot leaves from the weapon, not from the avatar's centre, and the weapon turns
  // toward the pointer: so the pointer goes on the line from the weapon through the target,
  // as far along it as the screen allows, and never onto a HUD widget (a click there is
  // the widget's, and no shot fires).
  gc::Vec2 from = v.at;
  if (v.weapons && v.weapons->gun_sprite) from = v.weapons->gun_sprite->transform().position().xy();
  gc::Vec2 line = target - from;
  const float w = static_cast<float>(gc::screen_width()), h = static_cast<float>(gc::screen_height());
  for (float k : {3.0f, 2.5f, 2.0f, 1.6f, 1.3f, 1.0f, 0.8f, 0.6f, 0.4f}) {
    gc::Vec2 p = gc::world_to_logical(from + line * k);
    if (p.x < kScreenMargin || p.y < kScreenMargin || p.x > w - kScreenMargin || p.y > h - kScreenMargin) continue;
    if (gc::is_pointer_over_ui(p)) continue;
    pointer_ = {std::round(p.x), std::round(p.y)};
    want_pointer_ = true;
    return;
  }
}

// ---- picking up -------------------------------------------------------------------------------

void AutoPlayer::take(const View& v, gc::GameObject* pickup) {
  if (loot_target_.get() != pickup) {
    loot_target_ = pickup;
    loot_since_ = frame_;
    take_tries_ = 0;
  }
  if (frame_ - loot_since_ > kLootPatience || take_tries_ >= kTakeTries) {
    given_up_.push_back(pickup);
    loot_target_ = {};
    gc::log_info("autoplay: frame " + std::to_string(frame_) + ": left " + pickup->name() + " where it lies");
    return;
  }
  gc::Vec2 at = pickup->transform().position().xy();
  steer(v.at, at, 0.15f);
  bool ready = false;
  if (auto* g = pickup->get_component<gun_object>()) ready = g->canPickUp;
  if (auto* a = pickup->get_component<ammo_object>()) ready = a->canPickUp;
  if (auto* i = pickup->get_component<inventory_object>()) ready = i->canPickUp;
  if (ready && frame_ % 10 == 0) {
    press_once(gc::Key::E);
    ++take_tries_;
  }
}

// ---- walking the layout ------------------------------------------------------------------------

Room* AutoPlayer::room_at(const View& v, Cell cell) const {
  if (!v.rooms) return nullptr;
  for (const gc::Ref<Room>& r : v.rooms->loadedRooms)
    if (r && r->X == cell.x && r->Y == cell.y) return r.get();
  return nullptr;
}

bool AutoPlayer::passable(const View& v, Cell from, Cell to) const {
  Room* a = room_at(v, from);
  Room* b = room_at(v, to);
  if (!a || !b) return false;
  // A door pruned for want of a room behind it is off for good, and a room pruned before its
  // neighbour streamed in has pruned that door too: one live door of the two clears the wall
  // pieces on both sides of the passage (a room out of the active window clears them once
  // it is switched on, as the avatar comes next door).
  auto open = [](const gc::Ref<Door>& d) { return d && d->game_object().active_self(); };
  int dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 1 && dy == 0) return open(a->rightDoor) || open(b->leftDoor);
  if (dx == -1 && dy == 0) return open(a->leftDoor) || open(b->rightDoor);
  if (dx == 0 && dy == 1) return open(a->topDoor) || open(b->bottomDoor);
  if (dx == 0 && dy == -1) return open(a->bottomDoor) || open(b->topDoor);
  return false;
}

template <class Wanted>
bool AutoPlayer::route(const View& v, Cell from, Wanted wanted, Cell& first_step, Cell& last) const {
  // Breadth first over the registered rooms; neighbours in a fixed order (right, left, up,
  // down), so the same layout always gives the same walk.
  struct Node {
    Cell cell, first;
  };
  std::deque<Node> open{{from, from}};
  std::vector<Cell> seen{from};
  const Cell steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!open.empty()) {
    Node n = open.front();
    open.pop_front();
    if (!(n.cell == from) && wanted(n.cell)) {
      first_step = n.first;
      last = n.cell;
      return true;
    }
    for (Cell s : steps) {
      Cell next{n.cell.x + s.x, n.cell.y + s.y};
      if (std::find(seen.begin(), seen.end(), next) != seen.end() || !passable(v, n.cell, next)) continue;
      seen.push_back(next);
      open.push_back({next, n.cell == from ? next : n.first});
    }
  }
  return false;
}

void AutoPlayer::walk_to_room(const View& v, Cell next) {
  // Line up with the opening, then walk straight through it to a little inside the next
  // room; the room under the avatar then changes.
  // Stuck on something on the way (held keys, no movement): back to the room's middle for a
  // while, then try the door again.
  if (frame_ > still_since_ + kStuckFrames && frame_ >= unstick_until_) {
    unstick_until_ = frame_ + kStuckFrames / 2;
    still_since_ = unstick_until_;  // the stillness is counted afresh once the step back is done
  }
  if (frame_ < unstick_until_) {
    steer(v.at, v.room_centre, 0.3f);
    return;
  }
  gc::Vec2 dir{static_cast<float>(next.x - v.cell.x), static_cast<float>(next.y - v.cell.y)};
  float reach = dir.x != 0 ? v.room_w / 2 : v.room_h / 2;
  // Lining up happens near the room's middle: things stand along the walls (the start room's
  // stands flank its top door), and the axis from the middle to a door is kept clear.
  gc::Vec2 line_up = v.room_centre + dir * 1.0f;
  gc::Vec2 beyond = v.room_centre + dir * (reach + kDoorInset + 0.5f);
  gc::Vec2 off = v.at - v.room_centre;
  float across = dir.x != 0 ? off.y : off.x;
  // The pointer looks ahead, where a player would look.
  look_at(v.at + dir * 3.0f);
  // Peek before stepping through. Spotted in the doorway, the avatar would stand between the
  // barriers of both rooms as they close, out of reach of the enemy that keeps them closed;
  // so it waits back in the room while an enemy walks its round near the far side, for a
  // while.
  bool same_door = wait_from_ == v.cell && wait_to_ == next;
  if (!same_door) {
    wait_from_ = v.cell;
    wait_to_ = next;
    wait_since_ = frame_;
  }
  if (door_watched(v, next, dir) && frame_ - wait_since_ < kDoorPatience) {
    steer(v.at, line_up, 0.3f);
    still_since_ = frame_;  // waiting is not being stuck
    return;
  }
  if (std::abs(across) > kDoorLineUp) {
    steer(v.at, line_up);
    return;
  }
  steer(v.at, beyond, 0.05f);
  // The gap between the two rooms' barriers is where a spotting enemy would shut the avatar
  // in: it dashes over it when the dash is ready.
  float to_door = reach - (dir.x != 0 ? off.x * dir.x : off.y * dir.y);
  if (to_door > kDashFrom - 0.3f && to_door < kDashFrom && v.avatar->timer >= v.avatar->timeToNextDash)
    press_once(gc::Key::Space);
}

bool AutoPlayer::door_watched(const View& v, Cell next, gc::Vec2 dir) const {
  Room* room = room_at(v, next);
  if (!room) return false;
  gc::Vec2 centre = room->GetRoomCentre().xy();
  float reach = dir.x != 0 ? v.room_w / 2 : v.room_h / 2;
  gc::Vec2 door = centre - dir * reach;
  for (enemyScript* brain : world_.find_components<enemyScript>()) {
    gc::GameObject& o = brain->game_object();
    EnemyHealth* e = o.get_component<EnemyHealth>();
    if (!e || e->health <= 0 || o.destroy_pending()) continue;
    gc::Vec2 at = o.transform().position().xy();
    bool inside = std::abs(at.x - centre.x) < v.room_w / 2 && std::abs(at.y - centre.y) < v.room_h / 2;
    if (!inside || gc::distance(at, door) > kDoorWatch) continue;
    // Near the door: it watches it when it is after someone, or when its gaze (where its
    // cone turns) points at the door.
    if (brain->e != enemyScript::Enemy::Idle) return true;
    gc::Vec2 gaze = (brain->aimPoint - at).normalized(), to_door = (door - at).normalized();
    if (gc::dot(gaze, to_door) > kGazeCos) return true;
  }
  return false;
}

void AutoPlayer::look_at(gc::Vec2 world_point) {
  gc::Vec2 p = gc::world_to_logical(world_point);
  const float w = static_cast<float>(gc::screen_width()), h = static_cast<float>(gc::screen_height());
  if (p.x < kScreenMargin || p.y < kScreenMargin || p.x > w - kScreenMargin || p.y > h - kScreenMargin) return;
  if (gc::is_pointer_over_ui(p)) return;
  pointer_ = {std::round(p.x), std::round(p.y)};
  want_pointer_ = true;
}

// ---- acting ---------------------------------------------------------------------------------

void AutoPlayer::note_props(const View& v) {
  blocks_.clear();
  auto add = [&](gc::GameObject& o) {
    if (!live(&o) || gc::distance(o.transform().position().xy(), v.at) > kPropsNear) return;
    for (gc::BoxCollider* box : o.get_components<gc::BoxCollider>()) {
      if (box->is_trigger() || !box->enabled()) continue;  // a broken prop's colliders are off
      gc::Vec3 scale = o.transform().lossy_scale();
      gc::Vec2 size{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
      gc::Vec2 offset{box->offset().x * scale.x, box->offset().y * scale.y};
      blocks_.push_back({o.transform().position().xy() + offset - kFeet,
                         size * 0.5f + gc::Vec2{kAvatarRadius + kPropMargin, kAvatarRadius + kPropMargin}});
    }
  };
  for (destruction_object* prop : world_.find_components<destruction_object>()) add(prop->game_object());
  for (ExplodeObject* barrel : world_.find_components<ExplodeObject>()) add(barrel->game_object());
}

namespace {

// Whether the straight segment a-b passes through the inside of box (centre c, half extents h).
bool crosses(gc::Vec2 a, gc::Vec2 b, gc::Vec2 c, gc::Vec2 h) {
  float t0 = 0, t1 = 1;
  const float from[2] = {a.x - c.x, a.y - c.y}, d[2] = {b.x - a.x, b.y - a.y}, half[2] = {h.x, h.y};
  for (int i = 0; i < 2; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (std::abs(from[i]) >= half[i]) return false;
      continue;
    }
    float ta = (-half[i] - from[i]) / d[i], tb = (half[i] - from[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 >= t1) return false;
  }
  return true;
}

// The walk steer() makes from a to b: diagonally until one axis is done, then straight on.
gc::Vec2 knee_of(gc::Vec2 a, gc::Vec2 b) {
  gc::Vec2 d = b - a;
  float k = std::min(std::abs(d.x), std::abs(d.y));
  return a + gc::Vec2{d.x < 0 ? -k : k, d.y < 0 ? -k : k};
}

}  // namespace

void AutoPlayer::steer(gc::Vec2 from, gc::Vec2 to, float tolerance) {
  // Walking into a prop does not break it, and the walk would push against it for good: so a
  // walk that a solid prop stands in goes round it, by the corners of its box (grown by the
  // avatar's size and a margin), the shortest way. Only the prop nearest along the walk is
  // looked at; the next one, if any, is met in its turn. A target inside a prop's box (a
  // punch from its side) is walked to straight.
  gc::Vec2 a = from, b = to;
  auto clear_walk = [&](gc::Vec2 p, gc::Vec2 q, const Block& k) {
    gc::Vec2 knee = knee_of(p, q);
    return !crosses(p, knee, k.centre, k.half) && !crosses(knee, q, k.centre, k.half);
  };
  const Block* in_way = nullptr;
  float nearest = 1e9f;
  for (const Block& k : blocks_) {
    auto inside = [&](gc::Vec2 p) {
      return std::abs(p.x - k.centre.x) < k.half.x && std::abs(p.y - k.centre.y) < k.half.y;
    };
    if (inside(b) || inside(a) || clear_walk(a, b, k)) continue;
    float d = gc::distance(a, k.centre);
    if (d < nearest) nearest = d, in_way = &k;
  }
  if (!in_way) {
    press_toward(from, to, tolerance);
    return;
  }
  // The corners, in order round the box, a little outside it so that a walk along a side
  // does not graze it.
  const Block& k = *in_way;
  gc::Vec2 h = k.half + gc::Vec2{kCornerOut, kCornerOut};
  const gc::Vec2 corners[4] = {k.centre + gc::Vec2{-h.x, -h.y}, k.centre + gc::Vec2{h.x, -h.y},
                               k.centre + gc::Vec2{h.x, h.y}, k.centre + gc::Vec2{-h.x, h.y}};
  float best = 1e9f;
  gc::Vec2 first = b;
  for (int start = 0; start < 4; ++start) {
    if (!clear_walk(a, corners[start], k)) continue;
    for (int turn : {1, -1}) {
      // From the first corner round the box one way, leaving at the first corner from which
      // the target is in reach.
      float length = gc::distance(a, corners[start]);
      int at = start;
      for (int n = 0; n < 4; ++n) {
        if (clear_walk(corners[at], b, k)) {
          length += gc::distance(corners[at], b);
          if (length < best) best = length, first = corners[start];
          break;
        }
        int next = (at + turn + 4) % 4;
        length += gc::distance(corners[at], corners[next]);
        at = next;
      }
    }
  }
  // At the first corner already: on to the next one round (the nearest other corner in reach).
  if (gc::distance(a, first) < kCornerReached) {
    float d_best = 1e9f;
    gc::Vec2 next = b;
    for (gc::Vec2 c : corners)
      if (gc::distance(c, first) > 0.01f && clear_walk(c, b, k) && clear_walk(a, c, k) &&
          gc::distance(a, c) + gc::distance(c, b) < d_best)
        d_best = gc::distance(a, c) + gc::distance(c, b), next = c;
    first = next;
  }
  press_toward(from, first, std::min(tolerance, 0.1f));
}

void AutoPlayer::press_toward(gc::Vec2 from, gc::Vec2 to, float tolerance) {
  gc::Vec2 d = to - from;
  if (d.y > tolerance) want_keys_[0] = true;
  if (d.x < -tolerance) want_keys_[1] = true;
  if (d.y < -tolerance) want_keys_[2] = true;
  if (d.x > tolerance) want_keys_[3] = true;
}

void AutoPlayer::press_once(gc::Key key) {
  if (std::find(to_release_.begin(), to_release_.end(), key) == to_release_.end() &&
      std::find(taps_.begin(), taps_.end(), key) == taps_.end())
    taps_.push_back(key);
}

void AutoPlayer::emit(std::vector<gc::InputEvent>& out) {
  auto event = [&](gc::InputEvent::Kind kind) -> gc::InputEvent& {
    out.push_back({});
    out.back().kind = kind;
    out.back().frame = frame_;
    return out.back();
  };
  // Last frame's taps go up first: a tap is held for one frame.
  for (gc::Key k : to_release_) event(gc::InputEvent::Kind::key_up).key = k;
  to_release_.clear();
  for (int i = 0; i < 4; ++i) {
    if (want_keys_[i] == held_keys_[i]) continue;
    event(want_keys_[i] ? gc::InputEvent::Kind::key_down : gc::InputEvent::Kind::key_up).key = kWalkKeys[i];
    held_keys_[i] = want_keys_[i];
  }
  for (gc::Key k : taps_) {
    event(gc::InputEvent::Kind::key_down).key = k;
    to_release_.push_back(k);
  }
  taps_.clear();
  // The pointer stays put while a click is released: a button clicks only when the release
  // is over it, and a shot goes where the press aimed.
  if (want_pointer_ && !mouse_held_ && !(pointer_ == sent_pointer_)) {
    event(gc::InputEvent::Kind::mouse_move).position = pointer_;
    sent_pointer_ = pointer_;
  }
  // A click spans two frames: the press now, the release (where the shot fires) next.
  if (mouse_held_) {
    event(gc::InputEvent::Kind::mouse_up).button = gc::MouseButton::left;
    mouse_held_ = false;
  } else if (click_) {
    event(gc::InputEvent::Kind::mouse_down).button = gc::MouseButton::left;
    mouse_held_ = true;
    next_shot_ = frame_ + kShotFrames;
  }
  click_ = false;
}

void install(gc::World& world) {
  gc::Input* in = world.system<gc::Input>();
  if (!in) return;
  auto bot = std::make_shared<AutoPlayer>(world);
  in->set_event_source([bot](uint64_t frame, std::vector<gc::InputEvent>& out) { bot->play(frame, out); });
}

}  // namespace bot
