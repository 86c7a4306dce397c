/*
 * Converts between an object's local position, rotation and scale and their world values through
 * its parent chain. Setters store local values and stamp a new version; getters on a child
 * recompute the cached world pose only when the newest version in the chain differs from the
 * cached one. Roots skip the cache, as their local values are already world values.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace gc {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// The clock is the world's: versions are only ever compared within one world.
void Transform::touch() { local_version_ = owner_.world().next_transform_version(); }

// The maximum is enough because versions come from one clock per world, so a later change anywhere
// in the chain raises it.
uint64_t Transform::chain_version() const {
  uint64_t v = local_version_;
  for (const Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->local_version_);
  return v;
}

// Needs a parent, since p is used unchecked; the getters return early for roots.
void Transform::refresh_world_cache() const {
  uint64_t version = chain_version();
  if (cache_version_ == version) return;
  const Transform* p = parent();
  cached_position_ = p->transform_point(local_position_);
  cached_rotation_ = (p->rotation() * local_rotation_).normalized();
  cached_scale_ = scale(p->lossy_scale(), local_scale_);
  cache_version_ = version;
}

Vec3 Transform::position() const {
  if (!parent()) return local_position_;
  refresh_world_cache();
  return cached_position_;
}

void Transform::set_position(Vec3 world) {
  const Transform* p = parent();
  local_position_ = p ? p->inverse_transform_point(world) : world;
  touch();
}

Quat Transform::rotation() const {
  if (!parent()) return local_rotation_;
  refresh_world_cache();
  return cached_rotation_;
}

void Transform::set_rotation(Quat q) {
  const Transform* p = parent();
  q = q.normalized();
  local_rotation_ = p ? (p->rotation().inverse() * q).normalized() : q;
  touch();
}

Vec3 Transform::lossy_scale() const {
  if (!parent()) return local_scale_;
  refresh_world_cache();
  return cached_scale_;
}

void Transform::translate(Vec3 delta, Space space) {
  if (space == Space::self) delta = rotation() * delta;
  set_position(position() + delta);
}

Vec3 Transform::transform_point(Vec3 local) const {
  Vec3 mine = local_rotation_ * scale(local_scale_, local) + local_position_;
  const Transform* p = parent();
  return p ? p->transform_point(mine) : mine;
}

// Undoes transform_point, outermost ancestor first. For an unrotated root at x = 1 with scale 2,
// world x = 7 gives (7 - 1) / 2 = 3.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
  const Transform* p = parent();
  Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
  Vec3 v = local_rotation_.inverse() * (in_parent - local_position_);
  // A zero scale cannot be inverted, so that axis yields 0 instead of infinity or NaN.
  auto safe_div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safe_div(v.x, local_scale_.x), safe_div(v.y, local_scale_.y), safe_div(v.z, local_scale_.z)};
}

}  // namespace gc
