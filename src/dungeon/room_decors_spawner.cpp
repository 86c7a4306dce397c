/*
 * Dresses a room in a single pass when it starts, then switches itself off. The wall light goes in
 * first, then wall pictures, floor pictures and the furnishing. Picture spots are drawn at random,
 * tested against tagged objects already in the world, and dropped when refused, so the attempt
 * limits cap the number of pictures and do not promise it.
 */
#include "dungeon/room_decors_spawner.hpp"

#include <cmath>

#include "common/tags.hpp"
#include "dungeon/dressing.hpp"
#include "platform/render/sprite_renderer.hpp"

GC_REGISTER_COMPONENT(room_decors_spawner);

namespace {

// Where the walls run, from the room's middle, and the light spots the pictures keep off.
constexpr float kTopWall = 4.5f, kSideWall = 8.5f;
constexpr float kSideLightY = 3.0f, kRowLightX = 5.5f;
// Positions are sums of halves, but a child's position goes through its parent's transform:
// "at the same spot" allows for the rounding of that trip.
constexpr float kSameSpot = 1e-3f;

bool near(float a, float b) { return std::abs(a - b) < kSameSpot; }

}  // namespace

void room_decors_spawner::reflect(gc::Fields<room_decors_spawner>& f) {
  GC_FIELD(f, torch);
  GC_FIELD(f, decor);
  GC_FIELD(f, wall_decors);
  GC_FIELD(f, floor_decors);
  GC_FIELD(f, objects_template);
  GC_FIELD(f, decors_max, {0, 64});
  GC_FIELD(f, floor_decors_max, {0, 64});
  GC_FIELD(f, spawn);
  GC_FIELD(f, spawn_template);
  GC_FIELD(f, x);
  GC_FIELD(f, y);
  GC_FIELD(f, angle);
  GC_FIELD(f, canSpawnx);
  GC_FIELD(f, canSpawny);
}

void room_decors_spawner::on_start() {
  const gc::Vec3 p = transform().position();
  // The light comes before the wall pictures because wall_refused finds it by its tag; placed
  // later, it could not keep them off. The upper bound of the draw is exclusive, so the list size
  // is a valid bound, but the list must not be empty.
  if (spawn && !torch.empty()) {
    const gc::TemplateRef& light = torch[static_cast<size_t>(draw_offset(0, static_cast<int>(torch.size())))];
    if (light) world().instantiate(light, p, {}, &game_object());
  }
  place_wall_decors(p);
  place_floor_decors(p);
  if (!objects_template.empty() && spawn && spawn_template) {
    const gc::TemplateRef& piece =
        objects_template[static_cast<size_t>(draw_offset(0, static_cast<int>(objects_template.size())))];
    if (piece) world().instantiate(piece, p, {}, &game_object());
  }
  set_enabled(false);
}

int room_decors_spawner::draw_offset(int a, int b) { return dressing::range(world(), a, b); }

gc::Vec3 room_decors_spawner::wall_candidate(gc::Vec3 p, int x, int y, int wall, float& angle) {
  // Moves the whole-number draw half a unit away from the middle: with p at 0, an x of 2 gives 2.5
  // and -2 gives -2.5. The switch then replaces one coordinate with the wall's own, so only the
  // other draw counts.
  gc::Vec3 c{p.x + x + (x <= -2 ? -0.5f : 0.5f), p.y + y + (y <= -2 ? -0.5f : 0.5f), 0};
  switch (wall) {
    case 0:
      c.y = p.y + kTopWall;
      angle = 0;
      break;
    case 1:
      c.x = p.x - kSideWall;
      angle = 90;
      break;
    case 2:
      c.y = p.y - kTopWall;
      angle = 180;
      break;
    default:
      c.x = p.x + kSideWall;
      angle = 270;
      break;
  }
  return c;
}

bool room_decors_spawner::wall_refused(gc::Vec3 p, gc::Vec3 c) const {
  // The search covers the whole world, so a decoration in another room also turns on the
  // light-spot test below. With that test on, an x draw of 5 or -5 on the top or bottom wall lands
  // 5.5 from the middle and is refused.
  const std::vector<gc::GameObject*> taken = world().find_all_with_tag(tags::wall_decor);
  // Nothing on the walls yet: nothing to keep off.
  if (taken.empty()) return false;
  // The light spots are offsets from this room's middle, wherever the room stands.
  if (near(std::abs(c.y - p.y), kSideLightY) || near(std::abs(c.x - p.x), kRowLightX)) return true;
  for (const gc::GameObject* piece : taken) {
    const gc::Vec3 at = piece->transform().position();
    if (near(at.x, c.x) && near(at.y, c.y)) return true;
  }
  return false;
}

bool room_decors_spawner::floor_refused(gc::Vec3 c) const {
  // Only x is compared: a tagged object at (3, -2) refuses a candidate at (3, 1) too.
  for (const gc::GameObject* piece : world().find_all_with_tag(tags::floor))
    if (near(piece->transform().position().x, c.x)) return true;
  return false;
}

gc::GameObject* room_decors_spawner::place_decor(gc::Vec3 at, float angle_z,
                                                 const std::vector<gc::SpriteRef>& pictures) {
  gc::GameObject* piece = world().instantiate(decor, at, gc::Quat::from_euler(0, 0, angle_z), &game_object());
  if (!piece) return nullptr;
  auto* renderer = piece->get_component<gc::SpriteRenderer>();
  // With no pictures to choose from, the piece keeps the template's own sprite.
  if (renderer && !pictures.empty())
    renderer->sprite = pictures[static_cast<size_t>(draw_offset(0, static_cast<int>(pictures.size())))];
  return piece;
}

void room_decors_spawner::place_wall_decors(gc::Vec3 p) {
  if (decors_max < 1 || !decor) return;
  for (int attempt = 0; attempt < decors_max; ++attempt) {
    // Offsets within a unit of the middle would land in a doorway.
    int dx, dy;
    // Redraws until the offset leaves -1..1; the range must reach beyond that gap or the loop
    // would never end.
    do dx = draw_offset(-7, 7);
    while (dx >= -1 && dx <= 1);
    canSpawnx = true;
    do dy = draw_offset(-3, 3);
    while (dy >= -1 && dy <= 1);
    canSpawny = true;
    const int wall = draw_offset(0, 4);
    const gc::Vec3 c = wall_candidate(p, dx, dy, wall, angle);
    x = c.x;
    y = c.y;
    // The tag search runs afresh on each attempt, so pictures hung earlier in this loop count as
    // taken.
    if (wall_refused(p, c)) continue;  // dropped, not tried again
    place_decor(c, angle, wall_decors);
  }
}

void room_decors_spawner::place_floor_decors(gc::Vec3 p) {
  if (!decor) return;
  for (int attempt = 0; attempt < floor_decors_max; ++attempt) {
    const int a = draw_offset(-6, 6);
    const int b = draw_offset(-3, 3);
    // Whole-unit offsets of -6..5 and -3..2 keep the piece inside the walls.
    const gc::Vec3 c{p.x + a, p.y + b, 0};
    if (floor_refused(c)) continue;
    if (gc::GameObject* piece = place_decor(c, 0, floor_decors))
      if (auto* renderer = piece->get_component<gc::SpriteRenderer>()) renderer->sorting_layer = "Floor";
  }
}
