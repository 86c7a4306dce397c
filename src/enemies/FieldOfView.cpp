#include "enemies/FieldOfView.hpp"

GC_REGISTER_COMPONENT(FieldOfView);

void FieldOfView::reflect(gc::Fields<FieldOfView>& f) {
  GC_FIELD(f, layerMask);
  GC_FIELD(f, mats);
  GC_FIELD(f, fov);
  GC_FIELD(f, viewDistance);
  GC_FIELD(f, origin);
  GC_FIELD(f, startingAngle);
  GC_METHOD(f, SetToBlue);
  GC_METHOD(f, SetToOrange);
  GC_METHOD(f, SetToRed);
}

// Stub: the cone is neither built nor coloured yet.
void FieldOfView::SetAimDirection(gc::Vec3) {}
void FieldOfView::SetToBlue() {}
void FieldOfView::SetToOrange() {}
void FieldOfView::SetToRed() {}
