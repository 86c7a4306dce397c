#pragma once
// The pause panel's help and settings: OpenControls / CloseControls show and hide the control
// help that fits the controls in use (keyboard and mouse, or touch; the keyboard panel lists
// the bindings in force, or the controller's while one is in use), OpenSettings /
// CloseSettings open and close the settings panel through the "isOpened" bool of the
// animator on this component's own object.
#include "platform/core/engine.hpp"

class ControlsUI : public gc::Component {
 public:
  bool PC = true;                   // keyboard and mouse; cleared on creation in touch mode
  gc::Ref<gc::GameObject> pcUI;     // control help for keyboard and mouse, set in the scene
  gc::Ref<gc::GameObject> phoneUI;  // control help for touch, set in the scene

  void on_create() override;

  void OpenControls();
  void CloseControls();
  void OpenSettings();
  void CloseSettings();

  static void reflect(gc::Fields<ControlsUI>& f);

 private:
  void show_controls(bool on);
  void show_settings(bool on);
  void write_bindings(gc::GameObject* panel);
};
