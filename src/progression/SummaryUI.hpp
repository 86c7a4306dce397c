#pragma once
// The run summary on the object tagged "sumUI", one for the whole game. Every run ends on it:
// "YOU DIED!" with a respawn (and, on phones, a revive after a rewarded video) or "COMPLETED!"
// with the way back to the hub; both show the run's experience and time, and the run's seed,
// which --seed takes back to play the same dungeon again.
//
// It also keeps how much of the current run's experience is already in the bank, so that a
// run is paid out once however it ends: a death banks it, a revive goes on with the same run,
// and a later hand-in pays only what was earned since. Whatever banks a run's experience
// (the death, the disc hand-in) calls BankRunExp() instead of adding to the bank itself.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class Timer;
class player;

class SummaryUI : public gc::Component {
 public:
  bool OnPC = true;  // keyboard and mouse: no revive button; --touch clears it
  int num = 0;       // the chapter being played, 1-based; written by the gate; 0 in the tutorial
  gc::Ref<player> Player;
  gc::Ref<gc::Text> header;
  gc::Ref<gc::Text> summary_text;
  gc::Ref<gc::Text> seed_text;  // "SEED N" of the run, for --seed; set in the scene
  gc::Ref<gc::Image> header_sprite;
  gc::SpriteRef completed_image;
  gc::SpriteRef die_image;
  gc::Ref<Timer> t;
  gc::Ref<gc::GameObject> revive_btn;
  gc::Ref<gc::GameObject> respawn_btn;
  gc::Ref<gc::GameObject> bckToSpawn_btn;
  gc::Ref<gc::GameObject> loading;
  bool isOpened = false;
  float bankedExp = 0;  // the part of the current run's `exp` already paid into the bank

  void on_create() override;
  void on_start() override;

  void die_anim();
  void complete_anim();
  void revive();
  void resp();
  void okay();
  void AfterWatchingAd();
  // Pays the part of the player's run experience not yet in the bank into "player_exp".
  void BankRunExp();

  // The English ordinal of a number: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 22nd.
  static std::string which(int num);
  // What a completion adds below the run's numbers: the chapter's tape now on the shelf
  // ("\n+ UNLOCKED 2nd TAPE"), nothing for the tutorial (chapter 0).
  static std::string unlocked_line(int num);
  // The run's time below its experience ("\nTIME: " hh:mm:ss, whole days dropped), nothing
  // for the tutorial (chapter 0), which is not timed.
  static std::string time_line(int num, float runSeconds);
  // "EXP: +" E, E rounded halves to even, then the time line of chapter `num`.
  static std::string summary_line(int num, float runExp, float runSeconds);

  static void reflect(gc::Fields<SummaryUI>& f);

 private:
  void find_parts();
  void set_opened(bool on);
  void show_results(bool died);
  void leave();
  gc::Routine ReturnToSpawn();
  bool returning_ = false;  // a second press during the wait does not start a second return
};
