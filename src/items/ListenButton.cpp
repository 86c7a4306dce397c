/*
 * Starts and stops disc songs through the AudioManager. SwitchC is the toggle: it calls Play or
 * Stop, flips isPlaying and sets colour and label to match. Play notes the started disc in
 * playing_, and Stop goes by that note, so picking disc 5 while disc 2 plays still stops disc 2.
 */
#include "items/ListenButton.hpp"

#include <array>

#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "platform/ui/button.hpp"

GC_REGISTER_COMPONENT(ListenButton);

namespace {
// The songs of discs 1 to 7; no other number has one.
constexpr std::array kSongs{sounds::Disc_level_1, sounds::Disc_level_2, sounds::Disc_level_3, sounds::Disc_level_4,
                            sounds::Disc_level_5, sounds::Disc_level_6, sounds::Disc_level_7};

// Has to hold before song_of is called: disc 0 would index before the array and disc 8 past its
// end.
bool has_song(int disc) { return disc >= 1 && disc <= static_cast<int>(kSongs.size()); }
const char* song_of(int disc) { return kSongs[static_cast<size_t>(disc - 1)]; }
}  // namespace

void ListenButton::reflect(gc::Fields<ListenButton>& f) {
  GC_FIELD(f, NumOfDiscToPlay, {0, 9999});
  GC_FIELD(f, isPlaying);
  GC_FIELD(f, color);
  GC_FIELD(f, work);
  GC_FIELD(f, Play_text);
  GC_METHOD(f, SwitchC);
  GC_METHOD(f, Play);
  GC_METHOD(f, Stop);
}

void ListenButton::paint(size_t which) {
  auto* image = get_component<gc::Button>();
  // An index without a colour in the list leaves the button as it is.
  if (image && which < color.size()) image->color = color[which];
}

void ListenButton::on_start() { paint(0); }

void ListenButton::on_frame() {
  // After the first pick `work` is false, so the button is enabled here just once.
  if (!work || NumOfDiscToPlay == 0) return;
  if (auto* b = get_component<gc::Button>()) b->interactable = true;
  work = false;
}

void ListenButton::SwitchC() {
  if (isPlaying) {
    Stop();
    isPlaying = false;
    paint(0);
    if (Play_text) Play_text->text = "Click to Play";
  } else {
    Play();
    isPlaying = true;
    paint(1);
    if (Play_text) Play_text->text = "Click to Stop";
  }
}

void ListenButton::Play() {
  AudioManager* registry = AudioManager::instance(world());
  if (!has_song(NumOfDiscToPlay) || !registry) return;
  registry->Play(song_of(NumOfDiscToPlay));
  playing_ = NumOfDiscToPlay;
}

void ListenButton::Stop() {
  AudioManager* registry = AudioManager::instance(world());
  if (!has_song(playing_) || !registry) return;
  registry->Stop(song_of(playing_));
  playing_ = 0;
}
