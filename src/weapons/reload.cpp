/*
 * Counts a timer up while a reload runs and turns the fraction t / tMax into a sprite.
 * StartReloading sets the length and the flag, on_frame clears flag and timer once t reaches tMax,
 * and EndReloading does the same reset early.
 */
#include "weapons/reload.hpp"

#include <array>

#include "platform/render/sprite_renderer.hpp"
#include "progression/progress_keys.hpp"
#include "weapons/guns.hpp"

GC_REGISTER_COMPONENT(reload);

void reload::reflect(gc::Fields<reload>& f) {
  GC_FIELD(f, reloadSprite);
  GC_FIELD(f, tMax);
  GC_FIELD(f, empty);
  GC_FIELD(f, t);
  GC_FIELD(f, isReloading);
  GC_METHOD(f, StartReloading);
  GC_METHOD(f, EndReloading);
}

// A cut of 0.25 turns a base time of 2 s into 2 - 2 * 0.25 = 1.5 s.
float reload::duration_for(float t_reload) { return t_reload - t_reload * progress::read(progress::reload_cut); }

int reload::band(float f) {
  // Upper ends of the bands, inclusive.
  static constexpr std::array<float, 7> kBandEnds{0.14f, 0.28f, 0.42f, 0.56f, 0.70f, 0.84f, 0.94f};
  if (f == 0) return kEmpty;
  // Negated so that NaN, which fails every comparison, also ends here.
  if (!(f > 0)) return kNoChange;
  // The first end not below f wins: 0.5 is past 0.42 but within 0.56, so it gives 3.
  for (int i = 0; i < static_cast<int>(kBandEnds.size()); ++i)
    if (f <= kBandEnds[i]) return i;
  return static_cast<int>(kBandEnds.size());
}

void reload::on_frame() {
  if (isReloading) {
    t += gc::time().delta_time;
    if (t / tMax >= 1) {
      isReloading = false;
      t = 0;
    }
  }
  // A reload of no length divides 0 by 0: no band, the sprite stays.
  int b = band(t / tMax);
  if (b == kEmpty)
    show(empty);
  else if (b >= 0 && b < static_cast<int>(reloadSprite.size()))
    show(reloadSprite[b]);
}

void reload::StartReloading() {
  const guns* weapons = world().find_component<guns>();
  tMax = duration_for(weapons ? weapons->t_reload : 0);
  isReloading = true;
}

void reload::EndReloading() {
  isReloading = false;
  t = 0;
}

void reload::show(const gc::SpriteRef& sprite) {
  if (auto* r = get_component<gc::SpriteRenderer>()) r->sprite = sprite;
}
