#pragma once
// A headless world for the tutorial: the world-items fixture's avatar, weapon manager and
// two-slot backpack, with a Tutorial built in code over plain objects (hints, arrows, signs,
// two breakables, an enemy with its health, two screens with canvases) and a click marker.
// The avatar's own component is switched off, so the flags a step reads stay as a case sets
// them.
#include <string>
#include <vector>

#include "../items/world_items_fixture.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/ui/canvas.hpp"
#include "story/Tut_dest_object.hpp"
#include "story/Tutorial.hpp"
#include "story/tut_click.hpp"

namespace story_test {

class TutorialFixture : public items_test::WorldItemsFixture {
 protected:
  static constexpr int kHints = Tutorial::kLastStep + 1;

  void SetUp() override {
    WorldItemsFixture::SetUp();
    world.assets().set_roots({GATECRAWL_TEST_DIR "/story/fixtures", GATECRAWL_TEST_DIR "/items/fixtures",
                              GATECRAWL_TEST_DIR "/weapons/fixtures", gc::AssetStore::default_root()});
    you->set_enabled(false);
    gc::GameObject* host = world.create_object("Tutorial");
    click = host->add_component<tut_click>();
    lesson = host->add_component<Tutorial>();
    for (int i = 0; i < kHints; ++i) {
      lesson->popsPC.push_back(hidden("HintPC" + std::to_string(i)));
      lesson->popsPhone.push_back(hidden("HintPhone" + std::to_string(i)));
    }
    lesson->jug = breakable("Jug");
    lesson->chest = breakable("Chest");
    lesson->jug_arrow = world.create_object("JugArrow", lesson->jug.get());
    lesson->chest_arrow = world.create_object("ChestArrow", lesson->chest.get());
    lesson->enemyMain = hidden("EnemyMain");
    lesson->enemy = world.create_object("Enemy", lesson->enemyMain.get());
    foe = lesson->enemy->add_component<EnemyHealth>();
    foe->set_enabled(false);  // its bars and death are not what is tested here
    lesson->enemy_arrow = world.create_object("EnemyArrow", lesson->enemyMain.get());
    lesson->skillUI = screen("SkillScreen");
    lesson->unlockUI = screen("ShopScreen");
    for (auto* field : {&lesson->skill_sign, &lesson->skill_arrow, &lesson->unlock_sign, &lesson->unlock_arrow,
                        &lesson->gramophone_sign, &lesson->gramophone_arrow, &lesson->inv_arrow})
      *field = hidden("Marker");
    frames();  // the tutorial's start finds the avatar, the weapon manager and the backpack
  }

  gc::GameObject* hidden(const std::string& name) {
    gc::GameObject* o = world.create_object(name);
    o->set_active(false);
    return o;
  }
  gc::GameObject* breakable(const std::string& name) {
    gc::GameObject* o = hidden(name);
    o->add_component<Tut_dest_object>();
    return o;
  }
  gc::GameObject* screen(const std::string& name) {
    gc::GameObject* o = world.create_object(name);
    o->add_component<gc::Canvas>()->set_enabled(false);
    return o;
  }
  void open(const gc::Ref<gc::GameObject>& screen_object) {
    screen_object->get_component<gc::Canvas>()->set_enabled(true);
  }
  static void break_it(const gc::Ref<gc::GameObject>& o) { o->get_component<Tut_dest_object>()->destroyed = true; }
  // The step's condition made true, for each step that waits for one.
  void fulfil(int step) {
    switch (step) {
      case 1:
        you->isMoving = true;
        break;
      case 2:
        you->isLoading = true;
        break;
      case 3:
        break_it(lesson->jug);
        break;
      case 4:
      case 9:
        backpack->isFull[0] = true;
        break;
      case 5:
        break_it(lesson->chest);
        break;
      case 6:
        weapons->actual_gun = 0;
        break;
      case 7:
        click->Click();
        break;
      case 8:
        foe->health = 0;
        break;
      case 10:
        open(lesson->skillUI);
        break;
      case 11:
        open(lesson->unlockUI);
        break;
      default:
        break;
    }
  }

  Tutorial* lesson = nullptr;
  tut_click* click = nullptr;
  EnemyHealth* foe = nullptr;
};

}  // namespace story_test
