#pragma once
// The HUD's weapon panel: the icon and the two labels of the weapon in hand.
#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class clear_actualGun : public gc::Component {
 public:
  gc::Ref<gc::Image> actual_gun;  // the icon
  gc::Ref<gc::Text> ammo_info;
  gc::Ref<gc::Text> item_name;
  gc::SpriteRef Empty;  // the icon of an empty panel

  // Empties the panel: icon `Empty`, both labels blank.
  void Clear_actualgun_info();

  static void reflect(gc::Fields<clear_actualGun>& f);
};
