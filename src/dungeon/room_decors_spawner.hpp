#pragma once
// Scatters a room's decoration when the room starts, once: a wall light, pictures on the walls
// (never within a unit of a wall's middle, where the doors are, and never on a spot taken by
// another decoration or a light), pictures on the floor, and one furnishing object. All of it
// becomes the spawner's children, so it travels with the room.
//
// Positions are offsets from the spawner, which stands at the room's middle: the walls are
// 4.5 units above and below it and 8.5 to either side. The lights of the `torch` templates
// hang at 5.5 units either side of the middle of the top and bottom walls, or 3 units above
// and below the middle of the side walls; wall pictures keep off those spots once anything
// tagged "wall_decor" is about (the lights and the pictures carry that tag).
//
// The one `decor` template serves the walls and the floor; a floor picture is moved to the
// "Floor" sorting layer so that it lies under whatever walks or stands on it.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

class room_decors_spawner : public gc::Component {
 public:
  std::vector<gc::TemplateRef> torch;             // wall-light variants
  gc::TemplateRef decor;                          // the decoration piece, with a sprite renderer
  std::vector<gc::SpriteRef> wall_decors;         // pictures for the walls
  std::vector<gc::SpriteRef> floor_decors;        // pictures for the floor
  std::vector<gc::TemplateRef> objects_template;  // furnishing variants
  int decors_max = 0;                             // wall-decoration attempts
  int floor_decors_max = 0;                       // floor-decoration attempts
  bool spawn = true;                              // place a light and a furnishing
  bool spawn_template = true;                     // place a furnishing
  // Working values of the last wall attempt.
  float x = 0, y = 0, angle = 0;
  bool canSpawnx = false, canSpawny = false;

  void on_start() override;

  // A wall candidate from the drawn offsets x (-7..6 without -1..1) and y (-3, -2 or 2) and the
  // wall (0 top, 1 left, 2 bottom, 3 right), around the spawner's position p; `angle` gets the
  // rotation about z that turns the piece to face into the room.
  static gc::Vec3 wall_candidate(gc::Vec3 p, int x, int y, int wall, float& angle);
  // Whether a wall candidate is refused (see the file comment); p is the spawner's position.
  bool wall_refused(gc::Vec3 p, gc::Vec3 candidate) const;
  // Whether a floor candidate is refused: something tagged "floor" stands at its x.
  bool floor_refused(gc::Vec3 candidate) const;

  static void reflect(gc::Fields<room_decors_spawner>& f);

 private:
  void place_wall_decors(gc::Vec3 p);
  void place_floor_decors(gc::Vec3 p);
  gc::GameObject* place_decor(gc::Vec3 at, float angle_z, const std::vector<gc::SpriteRef>& pictures);
  int draw_offset(int a, int b);
};
