#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are
// computed through the parent chain. Positions are in world units, angles in degrees.
#include "platform/core/math.hpp"

namespace gc {

class GameObject;

enum class Space { self, world };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) { touch(); }

  GameObject& game_object() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void set_position(Vec3 p);
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) {
    local_position_ = p;
    touch();
  }

  Quat rotation() const;
  void set_rotation(Quat q);
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    touch();
  }

  Vec3 euler_angles() const { return rotation().euler(); }
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::from_euler(degrees)); }
  Vec3 local_euler_angles() const { return local_rotation_.euler(); }
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::from_euler(degrees)); }

  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) {
    local_scale_ = s;
    touch();
  }
  Vec3 lossy_scale() const;  // product of the scales up the chain

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }  // the +x axis
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  // Turn so that the +x axis points along dir.
  void set_right(Vec3 dir) { set_rotation(Quat::from_to({1, 0, 0}, dir)); }

  // Moves by delta, given in the object's own frame (Space::self) or in world axes.
  void translate(Vec3 delta, Space space = Space::self);

  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }

  // Changes whenever this transform or any ancestor's changes (or the parent does): a cheap
  // test of whether a world pose computed earlier still holds.
  uint64_t chain_version() const;
  // Called when the object's parent changes.
  void parent_changed() { touch(); }

 private:
  void touch();
  void refresh_world_cache() const;

  GameObject& owner_;
  uint64_t local_version_ = 0;
  // World pose memoised for the chain version it was computed at (0: never).
  mutable uint64_t cache_version_ = 0;
  mutable Vec3 cached_position_{};
  mutable Quat cached_rotation_{};
  mutable Vec3 cached_scale_{1, 1, 1};
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace gc
