#include "platform/core/transform.hpp"

#include "platform/core/game_object.hpp"

namespace gc {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return local_position_;
  return p->transform_point(local_position_);
}

void Transform::set_position(Vec3 world) {
  const Transform* p = parent();
  local_position_ = p ? p->inverse_transform_point(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? (p->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(Quat q) {
  const Transform* p = parent();
  q = q.normalized();
  local_rotation_ = p ? (p->rotation().inverse() * q).normalized() : q;
}

Vec3 Transform::lossy_scale() const {
  const Transform* p = parent();
  return p ? scale(p->lossy_scale(), local_scale_) : local_scale_;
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

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  const Transform* p = parent();
  Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
  Vec3 v = local_rotation_.inverse() * (in_parent - local_position_);
  auto safe_div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safe_div(v.x, local_scale_.x), safe_div(v.y, local_scale_.y), safe_div(v.z, local_scale_.z)};
}

}  // namespace gc
