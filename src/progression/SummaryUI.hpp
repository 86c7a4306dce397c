#pragma once
// The run summary on the object tagged "sumUI". For now the death form: header "YOU DIED!"
// with the run's experience and time.
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

class Timer;
class player;

class SummaryUI : public gc::Component {
 public:
  bool OnPC = true;
  gc::Ref<player> Player;
  gc::Ref<gc::Text> header;
  gc::Ref<gc::Text> summary_text;
  gc::Ref<Timer> t;
  bool isOpened = false;

  void on_start() override;
  void die_anim();
  // "EXP: +" E "\nTIME: " hh:mm:ss.
  static std::string summary_line(float runExp, float runSeconds);

  static void reflect(gc::Fields<SummaryUI>& f);
};
