#pragma once
// A prop that characters can walk behind. Its sprites sit behind the characters (order 3,
// the avatar's body is 4) and come in front of them (6) while a character, tagged "Player" or
// "enemy", is inside the prop's trigger area, the strip just behind its base. Every character
// inside is counted, so the prop stays in front until the last one has left.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"

class objectsLayering : public gc::Component {
 public:
  static constexpr int kBehind = 3;
  static constexpr int kInFront = 6;

  std::vector<gc::Ref<gc::SpriteRenderer>> s;  // the prop's sprites, set in the scene

  void on_create() override { set_order(kBehind); }
  void on_trigger_begin(const gc::Contact& contact) override;
  void on_trigger_end(const gc::Contact& contact) override;

  // How many characters' colliders are inside now.
  int inside() const;

  static void reflect(gc::Fields<objectsLayering>& f);

 private:
  void set_order(int order);
  // The colliders of the characters inside; one that is gone no longer counts.
  std::vector<gc::Ref<gc::Component>> inside_;
};
