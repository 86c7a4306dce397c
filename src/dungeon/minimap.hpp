#pragma once
// The minimap: one icon per room entered, the current one highlighted and slid to the
// minimap's middle, and the counter of rooms seen against the level's total.
#include <string>
#include <vector>

#include "dungeon/minimap_room.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class minimap : public gc::Component {
 public:
  float space = 22;
  gc::TemplateRef room_icon;
  std::vector<gc::Ref<minimap_room>> minimap_icons;
  gc::Color deactivated{0.4f, 0.4f, 0.4f, 1};
  gc::Color activated{1, 1, 1, 1};
  gc::Ref<gc::Text> rooms;
  gc::Vec3 start_pos{};
  gc::Vec3 target_pos{};
  bool changing = false;
  int room_seen = 0;
  int room_max = 0;

  // The icon object's name for a cell: "2,-1".
  static std::string icon_name(float X, float Y);
  // "Rooms seen: 3/12".
  static std::string counter_text(int seen, int total);

  void on_start() override;
  void on_frame() override;

  void CreateRoomIcon(float X, float Y);
  bool DoesIconExist(float x, float y) const;
  void CurrentRoom(float X, float Y);
  void SetRoomMax();
  void MinimapMove(gc::Vec3 target);
  // A new level begins: no icons, nothing seen, the minimap back at its starting place.
  void StartLevel();

  static void reflect(gc::Fields<minimap>& f);

 private:
  void ShowCounter();
};
