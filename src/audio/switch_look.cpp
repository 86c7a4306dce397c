#include "audio/switch_look.hpp"

namespace audio_switch {

void show(const gc::Ref<gc::GameObject>& image_object, gc::Color colour, const gc::Ref<gc::GameObject>& label_object,
          const std::string& label) {
  // Painted through the UI widgets once they exist in the engine.
  (void)image_object;
  (void)colour;
  (void)label_object;
  (void)label;
}

}  // namespace audio_switch
