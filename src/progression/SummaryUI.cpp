#include "progression/SummaryUI.hpp"

#include "common/platform_links.hpp"
#include "common/tags.hpp"
#include "flow/Timer.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(SummaryUI);

void SummaryUI::reflect(gc::Fields<SummaryUI>& f) {
  GC_FIELD(f, OnPC);
  GC_FIELD(f, Player);
  GC_FIELD(f, header);
  GC_FIELD(f, summary_text);
  GC_FIELD(f, t);
  GC_FIELD(f, isOpened);
}

void SummaryUI::on_start() {
  if (gc::GameObject* p = world().find_with_tag(tags::Player)) Player = p->get_component<player>();
}

std::string SummaryUI::summary_line(float runExp, float runSeconds) {
  return "EXP: +" + gc::int_text(runExp) + "\nTIME: " + gc::duration_text(runSeconds);
}

void SummaryUI::die_anim() {
  platform_links::show_cursor();
  if (!t) t = world().find_component<Timer>();
  if (t) t->isCounting = false;
  if (!Player) on_start();
  isOpened = true;
  platform_links::set_canvas_enabled(&game_object(), true);
  if (header) header->text = "YOU DIED!";
  if (summary_text) summary_text->text = summary_line(Player ? Player->exp : 0, t ? t->currentTime : 0);
}
