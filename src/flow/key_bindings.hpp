#pragma once
// The settings panel's page of key bindings: one row per action with its keyboard-and-mouse
// control and its controller button. Clicking either starts a rebind: the next key or mouse
// button (or controller button) becomes the action's, unless another action of that side has
// it, in which case it is refused and the message line says which action holds it. Backspace
// (or the controller's Back) while waiting cancels. "Reset to defaults" puts every binding
// back. Every change is stored at once. The page opens from the settings panel.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/ui/text.hpp"

class key_bindings : public gc::Component {
 public:
  gc::Ref<gc::GameObject> page;  // the page itself, shown by OpenKeys, set in the scene
  gc::Ref<gc::GameObject> rows;  // the rows are made under it on start, set in the scene
  gc::TemplateRef row;           // one row: "Action" label, "Key" and "Pad" buttons with a "Label"
  gc::Ref<gc::Text> message;     // the line under the rows
  float rowHeight = 11;          // logical pixels between rows

  void on_start() override;
  void on_frame() override;
  void OpenKeys();
  void CloseKeys();  // also ends a rebind that is still waiting
  void ResetDefaults();
  // What a click on a row's button does (public for the tests and the controller).
  void StartRebind(gc::Action action, gc::Bindings::Side side);

  bool waiting() const { return waitingFor_ != gc::Action::count; }

  static void reflect(gc::Fields<key_bindings>& f);

 private:
  struct Row {
    gc::Ref<gc::Text> keyLabel, padLabel;
  };
  void build_rows();
  void show_bindings();
  void say(const std::string& line);
  std::vector<Row> rows_;
  gc::Action waitingFor_ = gc::Action::count;
  gc::Bindings::Side waitingSide_ = gc::Bindings::Side::keyboard;
};
