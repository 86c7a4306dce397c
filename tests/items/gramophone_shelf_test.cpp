// The hub's gramophone screen: the shelf shows the won chapters, a pick shows the disc in the
// preview slot with its title and description, and the listen button plays and stops the
// song, always stopping the one that plays.
#include <gtest/gtest.h>

#include "../support/temp_folder.hpp"
#include "audio/AudioManager.hpp"
#include "items/GramophoneDisc.hpp"
#include "items/GramophoneUI.hpp"
#include "items/ListenButton.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/store/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "props/ToDestruct.hpp"

namespace {

class Shelf {
 public:
  // The stand's screen, with chapters `won` won before it starts.
  explicit Shelf(std::initializer_list<int> won) {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/items/fixtures", gc::AssetStore::default_root()});
    gc::install_settings(world, data.path());
    gc::install_audio(world, true);
    for (int n : won) gc::settings().set_int("discNum" + std::to_string(n), n);
    world.load_scene_now("gramophone_shelf");
    world.step_frame();
    screen = world.find_component<GramophoneUI>();
    listen = world.find_component<ListenButton>();
    EXPECT_TRUE(screen && listen && screen->discs.size() == 7);
  }

  GramophoneDisc* entry(int n) const { return screen->discs[n - 1]->get_component<GramophoneDisc>(); }
  void pick(int n) {
    entry(n)->get_component<gc::Button>()->click();
    world.step_frame();
  }
  // The live previews in the slot.
  std::vector<gc::GameObject*> previews() const {
    std::vector<gc::GameObject*> found;
    for (gc::GameObject* o : world.find_with_tag("slot2")->children())
      if (!o->destroy_pending() && o->get_component<ToDestruct>()) found.push_back(o);
    return found;
  }
  bool playing(int n) const {
    for (const Sound& s : AudioManager::instance(world)->sounds)
      if (s.name == "Disc_level_" + std::to_string(n)) return s.source && s.source->is_playing();
    ADD_FAILURE() << "no song for disc " << n;
    return false;
  }
  std::string preview_title() const { return entry(1)->DiscName->get_component<gc::Text>()->text; }
  gc::Button& listen_button() const { return *listen->get_component<gc::Button>(); }

  test_support::TempFolder data{"gatecrawl_gramophone"};
  gc::World world;
  GramophoneUI* screen = nullptr;
  ListenButton* listen = nullptr;
};

TEST(GramophoneShelf, ShowsTheWonChaptersAndHidesTheRest) {
  Shelf shelf({1, 3, 7});
  const bool won[] = {true, false, true, false, false, false, true};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("chapter " + std::to_string(i + 1));
    EXPECT_EQ(shelf.screen->discs[i]->active_self(), won[i]);
    EXPECT_EQ(shelf.screen->discNames[i]->text, won[i] ? shelf.screen->discsTitles[i] : "###");
  }
  // A chapter key holding another number is not won.
  gc::settings().set_int("discNum2", 5);
  shelf.screen->Check();
  EXPECT_FALSE(shelf.screen->discs[1]->active_self());
}

TEST(GramophoneShelf, APickShowsOneDiscInThePreviewWithItsTexts) {
  Shelf shelf({1, 3});
  EXPECT_FALSE(shelf.listen_button().interactable) << "nothing picked yet";
  EXPECT_EQ(shelf.listen->NumOfDiscToPlay, 0);
  for (int n : {1, 3, 3}) {
    SCOPED_TRACE("disc " + std::to_string(n));
    shelf.pick(n);
    std::vector<gc::GameObject*> shown = shelf.previews();
    ASSERT_EQ(shown.size(), 1u) << "the earlier preview goes";
    EXPECT_EQ(shown[0]->transform().local_scale().x, 0.4f);
    EXPECT_EQ(shown[0]->get_component<gc::Image>()->sprite.name, "discs/disc_" + std::to_string(n));
    EXPECT_FALSE(shown[0]->get_component<gc::Image>()->raycast_target) << "the picture takes no click";
    EXPECT_EQ(shelf.preview_title(), shelf.screen->discsTitles[n - 1]);
    EXPECT_EQ(shelf.entry(1)->description->text, shelf.screen->description[n - 1]);
    EXPECT_EQ(shelf.listen->NumOfDiscToPlay, n);
    EXPECT_TRUE(shelf.listen_button().interactable);
  }
}

// Play, pick another, stop: the song that plays stops, not the newly picked one; the next play
// is the picked disc's.
TEST(GramophoneShelf, TheListenButtonStopsTheSongThatPlays) {
  Shelf shelf({1, 2});
  const gc::Color idle = shelf.listen->color[0], on = shelf.listen->color[1];
  EXPECT_EQ(shelf.listen_button().color, idle);
  shelf.pick(2);
  shelf.listen_button().click();
  EXPECT_TRUE(shelf.playing(2));
  EXPECT_TRUE(shelf.listen->isPlaying);
  EXPECT_EQ(shelf.listen->Play_text->text, "Click to Stop");
  EXPECT_EQ(shelf.listen_button().color, on);

  shelf.pick(1);
  shelf.listen_button().click();
  EXPECT_FALSE(shelf.playing(2));
  EXPECT_FALSE(shelf.playing(1));
  EXPECT_FALSE(shelf.listen->isPlaying);
  EXPECT_EQ(shelf.listen->Play_text->text, "Click to Play");
  EXPECT_EQ(shelf.listen_button().color, idle);

  shelf.listen_button().click();
  EXPECT_TRUE(shelf.playing(1));
  EXPECT_FALSE(shelf.playing(2));
}

// Discs without a song (0, or past the seventh) play and stop nothing, but the button still
// flips.
TEST(GramophoneShelf, ADiscWithoutASongPlaysNothing) {
  for (int n : {0, 8}) {
    SCOPED_TRACE(n);
    Shelf shelf({});
    shelf.listen->NumOfDiscToPlay = n;
    shelf.listen->SwitchC();
    EXPECT_TRUE(shelf.listen->isPlaying);
    for (int song = 1; song <= 7; ++song) EXPECT_FALSE(shelf.playing(song));
    shelf.listen->SwitchC();
    EXPECT_FALSE(shelf.listen->isPlaying);
  }
}

}  // namespace
