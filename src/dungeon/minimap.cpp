/*
 * Keeps one icon per entered room as a child of the minimap and slides the whole map so that the
 * current room's icon comes to rest at the starting position. CreateRoomIcon adds a cell,
 * CurrentRoom recolours the icons and sets the target, and on_frame eases toward it until changing
 * clears. StartLevel empties the map for the next level.
 */
#include "dungeon/minimap.hpp"

#include <cmath>

#include "common/platform_links.hpp"
#include "dungeon/RoomController.hpp"

GC_REGISTER_COMPONENT(minimap);

namespace {
constexpr float kSlideRate = 2;
constexpr float kSlideDone = 0.001f;
}  // namespace

void minimap::reflect(gc::Fields<minimap>& f) {
  GC_FIELD(f, space);
  GC_FIELD(f, room_icon);
  GC_FIELD(f, minimap_icons);
  GC_FIELD(f, deactivated);
  GC_FIELD(f, activated);
  GC_FIELD(f, rooms);
  GC_FIELD(f, start_pos);
  GC_FIELD(f, target_pos);
  GC_FIELD(f, changing);
  GC_FIELD(f, room_seen);
  GC_FIELD(f, room_max);
  GC_METHOD(f, SetRoomMax);
}

std::string minimap::icon_name(float X, float Y) { return gc::int_text(X) + "," + gc::int_text(Y); }

std::string minimap::counter_text(int seen, int total) {
  return "Rooms seen: " + std::to_string(seen) + "/" + std::to_string(total);
}

void minimap::on_start() { start_pos = transform().position(); }

void minimap::on_frame() {
  if (changing) MinimapMove(target_pos);
}

void minimap::CreateRoomIcon(float X, float Y) {
  if (DoesIconExist(X, Y)) return;
  // Uses the present position, not start_pos: the map may have slid, and a new icon must line up
  // with its siblings.
  gc::Vec3 origin = transform().position();
  gc::GameObject* icon = nullptr;
  if (room_icon)
    icon = world().instantiate(room_icon, {origin.x + space * X, origin.y + space * Y, 0}, {}, &game_object());
  if (!icon) {
    // Without an icon template the room is still counted, with a bare marker.
    icon = world().create_object("icon", &game_object());
    icon->transform().set_position({origin.x + space * X, origin.y + space * Y, 0});
  }
  minimap_room* cell = icon->get_component<minimap_room>();
  if (!cell) cell = icon->add_component<minimap_room>();
  cell->X = X;
  cell->Y = Y;
  icon->set_name(icon_name(X, Y));
  minimap_icons.push_back(cell);
  room_seen += 1;
  ShowCounter();
}

bool minimap::DoesIconExist(float x, float y) const {
  // Exact float comparison works here because the controller passes whole cell numbers converted
  // from int.
  for (const auto& icon : minimap_icons)
    if (icon && icon->X == x && icon->Y == y) return true;
  return false;
}

void minimap::SetRoomMax() {
  RoomController* controller = world().find_component<RoomController>();
  room_max = controller ? static_cast<int>(controller->loadedRooms.size()) : 0;
  ShowCounter();
}

// With space 10, start x 100 and X 3 the target x is 70; the icon sits 30 to the right and so
// lands on 100.
void minimap::CurrentRoom(float X, float Y) {
  for (const auto& icon : minimap_icons) {
    if (!icon) continue;
    bool current = icon->X == X && icon->Y == Y;
    platform_links::set_image_color(&icon->game_object(), current ? activated : deactivated);
  }
  // Brings the current room's icon to where the minimap's origin was on start.
  target_pos = {start_pos.x - space * X, start_pos.y - space * Y, transform().position().z};
  changing = true;
}

void minimap::MinimapMove(gc::Vec3 target) {
  // Covers a share of the remaining distance: at 0.02 s a frame that is 4 percent, so steps shrink
  // and kSlideDone has to end the slide.
  gc::Vec3 next = gc::lerp(transform().position(), target, kSlideRate * gc::time().delta_time);
  transform().set_position(next);
  if (std::fabs(next.x - target.x) <= kSlideDone && std::fabs(next.y - target.y) <= kSlideDone) changing = false;
}

void minimap::StartLevel() {
  for (const auto& icon : minimap_icons)
    if (icon) world().destroy(&icon->game_object());
  minimap_icons.clear();
  room_seen = 0;
  room_max = 0;
  changing = false;
  // Before on_start has run, start_pos is not yet taken, and moving there would misplace the map.
  if (started()) transform().set_position(start_pos);
  ShowCounter();
}

void minimap::ShowCounter() {
  if (rooms) rooms->text = counter_text(room_seen, room_max);
}
