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

  // Seconds a reload of a weapon with base time `t_reload` lasts: the "reload" skill cuts
  // that fraction off it.
  static float duration_for(float t_reload);

  // Which sprite a fraction f of the reload shows: kNoChange for a negative (or undefined)
  // fraction, kEmpty for 0, else the band 0..7. The bands are 0.14 wide up to 0.84, then
  // 0.10 and the last 0.06.
  static constexpr int kNoChange = -2;
  static constexpr int kEmpty = -1;
  static int band(float f);

  static void reflect(gc::Fields<reload>& f);

 private:
  void show(const gc::SpriteRef& sprite);
};
