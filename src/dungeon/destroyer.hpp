#pragma once
// Part of the room chain: a room grown over the start room goes again at once.
#include "platform/core/engine.hpp"

class destroyer : public gc::Component {
 public:
  void on_trigger_begin(const gc::Contact& contact) override;

  static void reflect(gc::Fields<destroyer>&) {}
};
