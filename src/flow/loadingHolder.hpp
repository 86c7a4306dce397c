#pragma once
// A short arrival for a scene that needs no unpausing: it opens the curtain 1 s after its
// start and then removes its own object.
#include "platform/core/engine.hpp"

class loadingHolder : public gc::Component {
 public:
  gc::Ref<gc::GameObject> loading;  // the object tagged "loading", found on start

  void on_start() override;

  static void reflect(gc::Fields<loadingHolder>& f) { GC_FIELD(f, loading); }

 private:
  gc::Routine WaitToClose();
};
