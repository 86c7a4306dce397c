#include "progression/SummaryUI.hpp"

#include "common/platform_links.hpp"
#include "common/tags.hpp"
#include "flow/Timer.hpp"
#include "player/player.hpp"

GC_REGISTER_COMPONENT(SummaryUI);

void SummaryUI::reflect(gc::Fields<SummaryUI>& f) {
  f.field("OnPC", &SummaryUI::OnPC);
  f.field("Player", &SummaryUI::Player);
  f.field("header", &SummaryUI::header);
  f.field("summary_text", &SummaryUI::summary_text);
  f.field("t", &SummaryUI::t);
  f.field("isOpened", &SummaryUI::isOpened);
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
