#pragma once
// The reload indicator near the weapon (found by type): while a reload runs it steps through
// eight sprites as the elapsed fraction of the reload passes each band, and shows `empty`
// otherwise. Its duration is the one the weapon manager's reload waits.
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"

class reload : public gc::Component {
 public:
  std::vector<gc::SpriteRef> reloadSprite;  // eight frames, first to last band
  float tMax = 0;                           // seconds the running reload lasts
  gc::SpriteRef empty;                      // shown while no reload runs
  float t = 0;                              // seconds elapsed
  bool isReloading = false;

  void on_frame() override;
  void StartReloading();
  void EndReloading();

  static void reflect(gc::Fields<reload>& f);
};
