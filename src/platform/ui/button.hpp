#pragma once
// Button: an image that runs operations when it is clicked (pressed and released over it by
// the mouse or a finger). Scenes bind operations in on_click, each a target object of the
// same file and a "Component.Method" name registered by that component's reflection
// (e.g. {"target": "player", "method": "player.DashButton"}); code adds and removes run-time
// listeners. A click runs the scene bindings first, then the listeners in the order added.
// remove_all_listeners() removes the run-time listeners; the scene's bindings stay.
// A button that is not interactable takes no clicks and is drawn with disabled_color.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"

namespace gc {

class GameObject;

struct ButtonBinding {
  Ref<GameObject> target;
  std::string method;  // "Component.Method"
  static void reflect(Fields<ButtonBinding>& f);
  // Runs the bound operation; false (and one warning) when target or method is missing.
  bool call() const;
};

class Button : public Image {
 public:
  using Listener = std::function<void()>;

  bool interactable = true;
  std::vector<ButtonBinding> on_click;
  Color pressed_color{0.75f, 0.75f, 0.75f, 1};
  Color disabled_color{0.5f, 0.5f, 0.5f, 0.7f};

  static void reflect(Fields<Button>& f);

  int add_listener(Listener listener);  // returns an id for remove_listener
  void remove_listener(int id);
  void remove_all_listeners();
  size_t listener_count() const { return listeners_.size(); }

  // What a click does (also for tests and the keyboard): nothing unless interactable.
  void click();
  bool pressed() const { return pressing_pointer_ != kNoPointer; }
  // The controller's menu focus (UiSystem): drawn with a frame round it.
  void set_highlighted(bool on) { highlighted_ = on; }
  bool highlighted() const { return highlighted_; }

  void draw_ui(RenderContext& ctx, const UiBox& box) override;

  // Pointer handling by the UI system; pointer ids: -1 the mouse, others touch ids.
  static constexpr int kNoPointer = -1000;
  void pointer_down(int pointer) { pressing_pointer_ = pointer; }
  int pressing_pointer() const { return pressing_pointer_; }
  void pointer_released() { pressing_pointer_ = kNoPointer; }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int next_id_ = 1;
  int pressing_pointer_ = kNoPointer;
  bool highlighted_ = false;
};

}  // namespace gc
