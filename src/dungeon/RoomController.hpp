#pragma once
// The level's room controller: streams the queued room scenes in one at a time, registers
// each room at its cell, prunes doors that lead nowhere, replaces the farthest room by the
// boss room, picks the story rooms and releases the player behind the opening curtain.
#include <deque>
#include <string>
#include <vector>

#include "common/scenes.hpp"
#include "dungeon/Room.hpp"
#include "dungeon/RoomInfo.hpp"
#include "dungeon/Story.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class player;
class minimap;
class guns;
class Timer;

class RoomController : public gc::Component {
 public:
  // The live room controller of `world` (the running world when not given), none between levels.
  static RoomController* instance(const gc::World& world);
  static RoomController* instance();

  std::string currentWorldName = room_worlds::room;
  RoomInfo currentLoadRoomData;
  std::deque<RoomInfo> loadRoomQueue;
  std::vector<gc::Ref<Room>> loadedRooms;
  bool isLoadingRoom = false;
  bool spawnedBossRoom = false;
  bool updatedRooms = false;
  gc::Ref<Room> currRoom;

  gc::Ref<::minimap> Minimap;
  gc::Ref<gc::GameObject> mp;  // the minimap canvas
  gc::Ref<gc::GameObject> particles;
  gc::Ref<gc::GameObject> loading;
  gc::Ref<gc::Text> loadingText;
  gc::Ref<gc::GameObject> UI_canvas;
  gc::Ref<::player> p;
  gc::Ref<::guns> g;
  gc::Ref<::Timer> t;
  gc::Ref<gc::GameObject> player;

  int load_count = 0;
  int playerX = 0;
  int playerY = 0;
  float old_distance = 0;
  int X_distance = 0;
  int Y_distance = 0;

  std::vector<Story> story;
  int currentStory = 0;
  std::vector<int> gen;
  int r_num = 0;
  int currentToSpawn = 0;

  void on_create() override;
  void on_frame() override { UpdateRoomQueue(); }
  void on_destroy() override;

  void LoadRoom(const std::string& name, int x, int y);
  void RegisterRoom(Room* room);
  bool DoesRoomExist(int x, int y) const;
  Room* FindRoom(int x, int y) const;
  void UpdateRoomQueue();
  gc::Routine LoadRoomRoutine(RoomInfo info);
  gc::Routine SpawnBossRoom();
  gc::Routine WaitToStart();
  void TurnOnRooms();
  // Room entry (the player's marker in a room's area): defined with the camera and minimap
  // side of room entry, in RoomController_entry.cpp.
  void OnPlayerEnterRoom(Room* room);
  // Enters the room whose area holds the player's marker right away. The room areas are
  // switched on only at the release, when the marker already stands in the start room; their
  // contacts would report it only after two physics steps, and the first frames of play would
  // show no room entered.
  void EnterRoomUnderMarker();
  void startRoomEnabled();
  void spawnNPC();
  void generateNumsForNPC();
  bool canGenerate(const std::vector<int>& nums) const;

  static void reflect(gc::Fields<RoomController>& f);

 private:
  void ShowLoadCount();
  // The camera and minimap side, in RoomController_entry.cpp: the first room registered of a level
  // becomes the camera's room and starts the minimap over.
  void StartView(Room* first);
  ::minimap* CurrentMinimap() const;
  void FindFarthestRoom();
  void Release();
  std::string WorldNameWithRooms(const std::string& stored) const;
};
