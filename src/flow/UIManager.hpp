#pragma once
// On the interface root: keeps the whole interface (HUD, timer, pause and summary screens,
// curtain) alive across scene changes, so a run's interface state goes on from the gate into
// the level and back.
#include "platform/core/engine.hpp"

class UIManager : public gc::Component {
 public:
  void on_start() override;
};
