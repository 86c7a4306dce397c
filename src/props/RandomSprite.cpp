#include "props/RandomSprite.hpp"

#include "platform/render/sprite_renderer.hpp"

GC_REGISTER_COMPONENT(RandomSprite);

void RandomSprite::on_start() {
  auto* renderer = get_component<gc::SpriteRenderer>();
  // With no choices there is nothing to show instead of what the renderer already has.
  if (!renderer || sprite.empty()) return;
  renderer->sprite = sprite[gc::random::range(0, static_cast<int>(sprite.size()))];
}
