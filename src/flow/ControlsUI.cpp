#include "flow/ControlsUI.hpp"

#include "common/anims.hpp"
#include "common/platform_links.hpp"
#include "platform/anim/animator.hpp"

GC_REGISTER_COMPONENT(ControlsUI);

void ControlsUI::reflect(gc::Fields<ControlsUI>& f) {
  GC_FIELD(f, PC);
  GC_FIELD(f, pcUI);
  GC_FIELD(f, phoneUI);
  GC_METHOD(f, OpenControls);
  GC_METHOD(f, CloseControls);
  GC_METHOD(f, OpenSettings);
  GC_METHOD(f, CloseSettings);
}

void ControlsUI::on_create() {
  if (platform_links::touch_mode()) PC = false;
}

void ControlsUI::OpenControls() { show_controls(true); }
void ControlsUI::CloseControls() { show_controls(false); }
void ControlsUI::OpenSettings() { show_settings(true); }
void ControlsUI::CloseSettings() { show_settings(false); }

void ControlsUI::show_controls(bool on) {
  const gc::Ref<gc::GameObject>& panel = PC ? pcUI : phoneUI;
  if (panel) panel->set_active(on);
}

void ControlsUI::show_settings(bool on) {
  if (auto* animator = game_object().get_component<gc::Animator>()) animator->set_bool(anim_params::isOpened, on);
}
