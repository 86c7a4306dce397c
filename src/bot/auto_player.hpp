#pragma once
// The built-in player behind `--autoplay`. It plays the way a cautious player would: takes a
// weapon in the start room, walks the layout room by room through its doors, fights what it
// sees with the weapon in hand, picks up what it passes, and heads for the end room; at a
// run summary it presses the button that goes on.
//
// It reads the game's state freely, but it acts only as a player can: each frame it hands
// the input layer keys, pointer moves and clicks, the same events an input script holds
// (gc::Input::set_event_source). It keeps no object in the world and draws no random number,
// so a seed gives the same run every time, and the events it gave, written out as a script,
// replay that run.
//
// Its decisions are named goals, chosen afresh each frame in order of urgency. The goals for
// the disc and the gramophone are hooks for the run loop that is still to come: while a level
// holds no disc and no gramophone they are passed over.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input_script.hpp"

class Room;
class RoomController;
class player;
class guns;

namespace bot {

enum class Goal : uint8_t {
  Wait,          // nothing to play yet: the level is still loading, the avatar is dying
  LeaveSummary,  // a run summary is shown: press its respawn or return button
  Fight,         // an enemy is in sight: keep a distance, aim from the weapon, shoot, reload
  TakeWeapon,    // the hand is empty and a weapon lies in the room
  Loot,          // ammunition, a usable weapon or an item lies in the room
  Explore,       // a room not yet entered is reachable: walk there, door by door
  TakeDisc,      // the disc lies in this room and the backpack is full: let one thing go
                 // (ReachEnd walks to the disc's room, Loot then takes it like any floor item)
  CarryDisc,     // the disc is carried: walk back to the gramophone and press E there
  ReachEnd,      // every room seen: walk to the end room
  Idle,          // at the end room with nothing left to do
  Heal,          // hurt with a potion in the backpack: click it
  EnterGate,     // in the hub: walk into the first open gate whose chapter is not yet won
  Listen,        // a story character talks: press Space each time the sentence is typed out
  WakeBoss,      // at the end room with its boss asleep: walk into the boss character and
                 // click through its words, which wake the boss (the towers first, then the
                 // boss, are then fought; the disc it drops is looted)
  Learn,         // in the tutorial room: do what the current step's hint asks
  Reload,        // the weapon in hand has no spare cartridges and the backpack holds some
                 // for it: click their entry
};
const char* goal_name(Goal goal);

class AutoPlayer {
 public:
  explicit AutoPlayer(gc::World& world) : world_(world) {}

  // The input layer's event source: what the player does in this frame.
  void play(uint64_t frame, std::vector<gc::InputEvent>& out);

  Goal goal() const { return goal_; }
  int rooms_entered() const { return static_cast<int>(visited_.size()); }
  int enemies_killed() const { return kills_; }
  // The frame the end room was first entered, -1 before.
  int64_t end_room_frame() const { return end_room_frame_; }

 private:
  struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };
  struct View;  // what the bot reads of the world in one frame (AutoPlayer.cpp)

  // ---- the goals --------------------------------------------------------------------------
  Goal choose(const View& v);
  void leave_summary(const View& v);
  bool drink(const View& v);
  bool reload_from_backpack(const View& v);
  // In a fight with bare hands or a dry weapon: the nearest pick-up in the room that lets it
  // shoot again (ammunition for the weapon in hand, a loaded weapon), or nullptr.
  gc::GameObject* weapon_to_fight_with(const View& v) const;
  void click_widget(gc::GameObject& widget);
  void fight(const View& v);
  void stand_off(const View& v);
  void take(const View& v, gc::GameObject* pickup);
  void explore(const View& v);
  bool carry_disc(const View& v);
  bool make_room_for_disc(const View& v);
  bool enter_gate(const View& v);
  bool wake_boss(const View& v);
  // The tutorial's lessons, by its step counter; false once only the disc's hand-in is left
  // (the disc goals do that) or outside the tutorial.
  bool learn(const View& v);
  void hit(const View& v, gc::GameObject& target);
  void open_stand(const View& v, gc::GameObject& screen);
  bool close_screens();
  bool outside_level(const View& v, Goal& goal);
  void walk_to_room(const View& v, Cell goal);
  bool door_watched(const View& v, Cell next, gc::Vec2 dir) const;

  // ---- reading the layout -----------------------------------------------------------------
  Room* room_at(const View& v, Cell cell) const;
  bool passable(const View& v, Cell from, Cell to) const;
  // The first step of a shortest walk from `from` to a cell that `wanted` accepts; false when
  // none is reachable.
  template <class Wanted>
  bool route(const View& v, Cell from, Wanted wanted, Cell& first_step, Cell& last) const;
  bool visited(Cell c) const;
  // Whether a point stands in one of the room's doorways.
  bool in_doorway(const View& v, gc::Vec2 at) const;
  void note_kills(const View& v);

  // ---- acting: keys held, the pointer, clicks ------------------------------------------------
  // Walks toward `to`, around the solid props in the way (see note_props).
  void steer(gc::Vec2 from, gc::Vec2 to, float tolerance = 0.12f);
  void press_toward(gc::Vec2 from, gc::Vec2 to, float tolerance);
  // The solid props near the avatar this frame (crates, pots, jugs not yet broken, barrels),
  // as boxes grown by the avatar's own size.
  void note_props(const View& v);
  void aim_at(const View& v, gc::Vec2 target);
  void look_at(gc::Vec2 world_point);  // the pointer there, when it is on screen and off the HUD
  void press_once(gc::Key key);
  void emit(std::vector<gc::InputEvent>& out);
  void forget_level();

  gc::World& world_;
  Goal goal_ = Goal::Wait;
  struct Block {
    gc::Vec2 centre, half;
  };
  std::vector<Block> blocks_;
  uint64_t frame_ = 0;

  // The layout memory of the current level; a new room controller is a new level.
  gc::Ref<RoomController> level_;
  int brought_weapon_ = -1;  // the weapon in hand as the level came, -1 for bare hands
  std::vector<Cell> visited_;
  int64_t end_room_frame_ = -1;
  std::vector<gc::Ref<gc::GameObject>> given_up_;  // pick-ups it could not take
  gc::Ref<gc::GameObject> loot_target_;
  uint64_t loot_since_ = 0;
  int take_tries_ = 0;
  std::vector<gc::Ref<gc::GameObject>> foes_;  // enemies alive in the last frame
  int kills_ = 0;
  gc::Vec2 last_at_{};
  uint64_t still_since_ = 0;
  uint64_t unstick_until_ = 0;
  Cell wait_from_{1 << 20, 0}, wait_to_{1 << 20, 0};  // the door it waits at, if any
  uint64_t wait_since_ = 0;
  bool trapped_told_ = false;
  bool in_standoff_ = false;
  uint64_t standoff_since_ = 0;
  bool stirring_ = false;

  // What it asks for this frame and what it holds since the last.
  bool want_keys_[4] = {};  // W A S D
  bool held_keys_[4] = {};
  std::vector<gc::Key> taps_;  // pressed this frame, released the next
  std::vector<gc::Key> to_release_;
  bool want_pointer_ = false;
  gc::Vec2 pointer_{};
  gc::Vec2 sent_pointer_{-1, -1};
  bool click_ = false;       // press the button now, release it the next frame
  bool mouse_held_ = false;  // pressed last frame
  uint64_t next_shot_ = 0;
};

// Plugs a built-in player into the world's input layer (the input system must be installed).
void install(gc::World& world);

}  // namespace bot
