#pragma once
// The first scene's way into the game while there is no hub: it plays the gate's part for
// one chapter (banner and summary number, banner name, curtain closed, timer counting) and
// loads that chapter's level in place of the first scene.
#include <string>

#include "common/scenes.hpp"
#include "platform/core/engine.hpp"

class DefaultStart : public gc::Component {
 public:
  gc::SceneName levelScene = scenes::Level;
  int chapter = 1;
  std::string chapterName;

  void on_start() override;

  static void reflect(gc::Fields<DefaultStart>& f);
};
