#pragma once
// A chapter gate of the hub, on the gate's trigger area. On start it shows its state on two
// world labels from the progress store: "LOCKED" until the chapter before it is won,
// "UNLOCKED" until its own chapter is won, then "COMPLETED" with the best time and
// experience. The avatar walking into an open gate starts a run: the curtain closes, the
// avatar and the weapons are held until the level lets them go, the run timer counts, the run
// experience starts from nothing, the summary screen and the chapter banner learn the
// chapter, and 2 s later the gate's level replaces the hub.
//
// One run starts at a time: touching this gate again during the wait, or another gate next
// to it, changes nothing, so only one scene change is ever under way and the level built is
// the chapter of the gate touched first.
#include <string>

#include "common/scenes.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/text.hpp"

class Timer;
class SummaryUI;
class chapterScript;

class SceneChanger : public gc::Component {
 public:
  gc::SceneName scene_name = scenes::Level;  // the level this gate loads; set in the scene
  int num = 0;                               // 0-based: the gate starts chapter num + 1
  std::string chapterName;                   // handed to the chapter banner
  gc::Ref<gc::Text> header;                  // the title line
  gc::Ref<gc::Text> unlock;                  // the detail text under it
  gc::Ref<gc::GameObject> player;
  gc::Ref<Timer> t;
  gc::Ref<gc::GameObject> sumUI;
  gc::Ref<gc::GameObject> loading;
  gc::Ref<chapterScript> chapter;

  void on_start() override;
  void on_trigger_begin(const gc::Contact& contact) override;

  // The labels' texts for gate `num` from the store, without a world (the gate and its tests).
  struct Labels {
    std::string header;
    std::string unlock;
  };
  static Labels labels_for(int num, const gc::SettingsStore& store);
  // Whether the gate's scene change is under way (the 2 s wait before the level loads).
  bool changing() const { return changing_; }

  static void reflect(gc::Fields<SceneChanger>& f);

 private:
  gc::Routine SceneChange();
  bool changing_ = false;
};
