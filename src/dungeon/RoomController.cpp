#include "dungeon/RoomController.hpp"

#include <cmath>
#include <cstdlib>

#include "common/anims.hpp"
#include "common/published_instance.hpp"
#include "common/scenes.hpp"
#include "common/tags.hpp"
#include "dungeon/SpawnNPC.hpp"
#include "dungeon/chapterScript.hpp"
#include "dungeon/minimap.hpp"
#include "flow/Timer.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/canvas.hpp"
#include "player/player.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(RoomController);

namespace {
using Published = PublishedInstance<RoomController>;
}  // namespace

RoomController* RoomController::instance(const gc::World& world) { return Published::get(world); }
RoomController* RoomController::instance() { return Published::get_current(); }

namespace {

constexpr float kBossRoomDelay = 0.5f;
constexpr float kReleaseDelay = 2.0f;
constexpr int kWindowReach = 10;  // rooms farther away on either axis keep their state

gc::Text* label_of(const gc::GameObject* o) { return o ? o->get_component<gc::Text>() : nullptr; }

void set_canvas(gc::GameObject* o, bool on) {
  if (!o) return;
  if (auto* canvas = o->get_component<gc::Canvas>()) canvas->set_enabled(on);
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------

void RoomController::on_create() {
  gc::World& w = world();
  // The level's build starts the run: from here on every draw follows from the run's seed,
  // so the seed the pause panel shows builds this dungeon again.
  gc::random::begin_run();
  particles = w.find_with_tag(tags::mesh_particle);
  loading = w.find_with_tag(tags::loading);
  loadingText = label_of(w.find_with_tag(tags::loadingText));
  currentWorldName = WorldNameWithRooms(progress::read(progress::room_prefix));

  gc::GameObject* map = w.find_with_tag(tags::minimap);
  Minimap = map ? map->get_component<::minimap>() : nullptr;
  mp = w.find_with_tag(tags::minimap_canvas);
  UI_canvas = w.find_with_tag(tags::canvas);
  set_canvas(UI_canvas.get(), false);

  gc::GameObject* avatar = w.find_with_tag(tags::Player);
  gc::GameObject* weapons = w.find_with_tag(tags::gun_manager);
  p = avatar ? avatar->get_component<::player>() : nullptr;
  g = weapons ? weapons->get_component<::guns>() : nullptr;
  if (p) p->set_enabled(false);
  if (g) g->set_enabled(false);

  gc::GameObject* timer = w.find_with_tag(tags::timer);
  t = timer ? timer->get_component<::Timer>() : nullptr;
  player = avatar;
  Published::publish(w, this);
}

void RoomController::on_destroy() {
  // The minimap canvas outlives the level with the rest of the interface, and only this
  // level's release switched it on: the scene after it (the hub a run returns to) is shown
  // without this level's rooms, as on the first visit.
  set_canvas(mp.get(), false);
  Published::withdraw(world(), this);
}

// A stored world name with no room scenes behind it would leave the curtain closed for
// good, so such a name falls back to the default rooms.
std::string RoomController::WorldNameWithRooms(const std::string& stored) const {
  for (std::string_view kind : room_kinds::all) {
    const std::string scene = stored + std::string(kind);
    if (!world().assets().has_scene(scene)) {
      gc::log_warning("RoomController: no room scene \"" + scene + "\" for the stored level \"" + stored +
                      "\"; using \"" + progress::room_prefix.fallback + "\"");
      return progress::room_prefix.fallback;
    }
  }
  return stored;
}

// ---- the queue -------------------------------------------------------------------------------

void RoomController::LoadRoom(const std::string& name, int x, int y) {
  if (DoesRoomExist(x, y)) return;
  loadRoomQueue.push_back(RoomInfo{name, x, y});
}

bool RoomController::DoesRoomExist(int x, int y) const { return FindRoom(x, y) != nullptr; }

Room* RoomController::FindRoom(int x, int y) const {
  for (const gc::Ref<Room>& room : loadedRooms)
    if (room && room->X == x && room->Y == y) return room.get();
  return nullptr;
}

void RoomController::UpdateRoomQueue() {
  if (isLoadingRoom) return;
  if (!loadRoomQueue.empty()) {
    currentLoadRoomData = loadRoomQueue.front();
    loadRoomQueue.pop_front();
    isLoadingRoom = true;
    start_routine(LoadRoomRoutine(currentLoadRoomData));
    return;
  }
  if (!spawnedBossRoom) {
    start_routine(SpawnBossRoom());
    return;
  }
  if (updatedRooms) return;
  FindFarthestRoom();
  updatedRooms = true;
  spawnNPC();
}

void RoomController::FindFarthestRoom() {
  for (const gc::Ref<Room>& room : loadedRooms) {
    if (!room) continue;
    room->RemoveUnconnectedDoors();
    float distance = std::sqrt(static_cast<float>(room->X * room->X + room->Y * room->Y));
    // Strictly greater: of two rooms equally far the earlier registered one stays.
    if (distance > old_distance) {
      old_distance = distance;
      X_distance = room->X;
      Y_distance = room->Y;
    }
  }
}

gc::Routine RoomController::LoadRoomRoutine(RoomInfo info) {
  std::shared_ptr<gc::SceneLoad> load = world().load_scene_additive(currentWorldName + info.name);
  while (!load->done()) co_await gc::next_frame();
  // A room scene that cannot be built never registers; loading goes on with the next one.
  if (load->failed()) {
    gc::log_warning("RoomController: room scene \"" + load->scene_name() + "\" did not load");
    isLoadingRoom = false;
  }
}

// ---- registration ------------------------------------------------------------------------

void RoomController::RegisterRoom(Room* room) {
  const RoomInfo& request = currentLoadRoomData;
  if (DoesRoomExist(request.X, request.Y)) {
    world().destroy(&room->game_object());
    isLoadingRoom = false;
    return;
  }
  gc::GameObject& object = room->game_object();
  object.transform().set_position(
      {static_cast<float>(request.X * room->Width), static_cast<float>(request.Y * room->Height), 0});
  room->X = request.X;
  room->Y = request.Y;
  object.set_name(currentWorldName + "-" + request.name + " " + std::to_string(request.X) + ", " +
                  std::to_string(request.Y));
  object.set_parent(&game_object());
  isLoadingRoom = false;
  if (loadedRooms.empty()) StartView(room);
  loadedRooms.push_back(room);
  room->RemoveUnconnectedDoors();
  load_count += 1;
  ShowLoadCount();
}

void RoomController::ShowLoadCount() {
  if (loadingText) loadingText->text = std::to_string(load_count) + "%";
}

// ---- boss room and release -----------------------------------------------------------------

gc::Routine RoomController::SpawnBossRoom() {
  spawnedBossRoom = true;
  co_await gc::wait_seconds(kBossRoomDelay);
  UpdateRoomQueue();
  // Only a room away from the start can become the boss room.
  Room* farthest = old_distance > 0 ? FindRoom(X_distance, Y_distance) : nullptr;
  if (farthest) {
    std::erase(loadedRooms, gc::Ref<Room>(farthest));
    world().destroy(&farthest->game_object());
    LoadRoom(room_kinds::End, X_distance, Y_distance);
  } else {
    gc::log_warning("RoomController: no room away from the start; the level has no boss room");
  }
  start_routine(WaitToStart());
}

gc::Routine RoomController::WaitToStart() {
  load_count = 99;
  ShowLoadCount();
  co_await gc::wait_seconds(kReleaseDelay);
  load_count = 100;
  ShowLoadCount();
  Release();
}

void RoomController::Release() {
  if (loading)
    if (auto* curtain = loading->get_component<gc::Animator>()) curtain->set_bool(anim_params::isOpened, false);
  set_canvas(mp.get(), true);
  if (particles) particles->set_active(true);
  set_canvas(UI_canvas.get(), true);
  if (p) p->set_enabled(true);
  // The avatar outlives the level: a fight that ended with its death would otherwise go on
  // in the next level, where every room's barriers close on it and no enemy of the old
  // fight is left to end it.
  if (p) p->inCombat = false;
  if (g) g->set_enabled(true);
  if (t) t->currentTime = 0;
  if (auto* banner = world().find_component<chapterScript>()) banner->ChapterAnim();
  if (minimap* map = CurrentMinimap()) map->SetRoomMax();
  // Room entry starts with the release: an entry while rooms still stream in would apply
  // the active window early, and a room switched off then would keep its wall piece when
  // its later neighbour's door clears the passage between them.
  for (const gc::Ref<Room>& room : loadedRooms)
    if (room) room->SwitchOnEntryArea();
  EnterRoomUnderMarker();
  TurnOnRooms();
}

// ---- the active window ----------------------------------------------------------------------

void RoomController::TurnOnRooms() {
  for (int i = playerX - kWindowReach; i <= playerX + kWindowReach; ++i) {
    for (int j = playerY - kWindowReach; j <= playerY + kWindowReach; ++j) {
      Room* room = FindRoom(i, j);
      if (!room) continue;
      bool beside = (std::abs(i - playerX) <= 1 && j == playerY) || (i == playerX && std::abs(j - playerY) <= 1);
      room->game_object().set_active(beside);
    }
  }
}

void RoomController::startRoomEnabled() {
  if (!loadedRooms.empty() && loadedRooms.front()) loadedRooms.front()->game_object().set_active(true);
}

// ---- story rooms -----------------------------------------------------------------------------

void RoomController::spawnNPC() {
  auto* banner = world().find_component<chapterScript>();
  currentStory = banner ? banner->cnum : 0;
  generateNumsForNPC();
}

void RoomController::generateNumsForNPC() {
  gen.clear();
  if (currentStory < 1 || currentStory > static_cast<int>(story.size())) {
    gc::log_warning("RoomController: no story for chapter " + std::to_string(currentStory) + "; no characters placed");
    return;
  }
  int wanted = static_cast<int>(story[currentStory - 1].NPC.size());
  int rooms = static_cast<int>(loadedRooms.size());
  // Neither the start room nor the last registered room takes a character, and every
  // character needs a room of its own: more characters than that could never be placed.
  int fitting = std::max(0, rooms - 2);
  int k = std::min(wanted, fitting);
  if (k < wanted)
    gc::log_warning("RoomController: chapter " + std::to_string(currentStory) + " has " + std::to_string(wanted) +
                    " story characters but only " + std::to_string(fitting) + " rooms can take one; placing " +
                    std::to_string(k));
  if (k == 0) return;
  gen.assign(k, 0);
  gen[0] = gc::random::range(1, rooms - 1);
  for (int i = 1; i < k; ++i) {
    while (!canGenerate(gen)) r_num = gc::random::range(1, rooms - 1);
    gen[i] = r_num;
  }
  for (int index : gen) {
    Room* room = loadedRooms[index].get();
    SpawnNPC* spot = room ? room->game_object().get_component_in_children<SpawnNPC>(true) : nullptr;
    if (spot)
      spot->set_enabled(true);
    else
      gc::log_warning("RoomController: story room " + std::to_string(index) + " has no SpawnNPC");
  }
}

bool RoomController::canGenerate(const std::vector<int>& nums) const {
  for (int n : nums)
    if (r_num == n) return false;
  return true;
}

// ---- reflection --------------------------------------------------------------------------

template <class T>
struct gc::FieldCodec<std::deque<T>> {
  static void read(std::deque<T>& v, const json& j, FieldContext& ctx) {
    std::vector<T> items;
    FieldCodec<std::vector<T>>::read(items, j, ctx);
    v.assign(items.begin(), items.end());
  }
  static json write(const std::deque<T>& v) {
    return FieldCodec<std::vector<T>>::write(std::vector<T>(v.begin(), v.end()));
  }
};

void RoomController::reflect(gc::Fields<RoomController>& f) {
  GC_FIELD(f, currentWorldName);
  GC_FIELD(f, currentLoadRoomData);
  GC_FIELD(f, loadRoomQueue);
  GC_FIELD(f, loadedRooms);
  GC_FIELD(f, isLoadingRoom);
  GC_FIELD(f, spawnedBossRoom);
  GC_FIELD(f, updatedRooms);
  GC_FIELD(f, currRoom);
  GC_FIELD(f, Minimap);
  GC_FIELD(f, mp);
  GC_FIELD(f, particles);
  GC_FIELD(f, loading);
  GC_FIELD(f, loadingText);
  GC_FIELD(f, UI_canvas);
  GC_FIELD(f, p);
  GC_FIELD(f, g);
  GC_FIELD(f, t);
  GC_FIELD(f, player);
  GC_FIELD(f, load_count);
  GC_FIELD(f, playerX);
  GC_FIELD(f, playerY);
  GC_FIELD(f, old_distance);
  GC_FIELD(f, X_distance);
  GC_FIELD(f, Y_distance);
  GC_FIELD(f, story);
  GC_FIELD(f, currentStory);
  GC_FIELD(f, gen);
  GC_FIELD(f, r_num);
  GC_FIELD(f, currentToSpawn);
  GC_METHOD(f, TurnOnRooms);
  GC_METHOD(f, startRoomEnabled);
  GC_METHOD(f, UpdateRoomQueue);
}
