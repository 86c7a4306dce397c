#pragma once
// A chapter gate's detail text ("Enter to begin", "Complete level N", the best record), shown
// only while the avatar stands within reach of this gate and nearer to it than to any other
// gate's detail. The hub's seven gates stand close together; their two-line texts, all shown
// at once, ran into each other and nobody could tell which text was whose. The gate's header
// (LOCKED, UNLOCKED, COMPLETED) stays on show, and the text itself is still written by the
// gate whether it is shown or not.
#include "platform/core/engine.hpp"

namespace gc {
class Text;
}

class GateDetail : public gc::Component {
 public:
  float reach = 3.0f;  // world units from this label to the avatar within which it may show

  void on_frame() override;

  static void reflect(gc::Fields<GateDetail>& f) { GC_FIELD(f, reach, {0, 100}); }

 private:
  bool nearest_to(gc::Vec2 avatar) const;
};
