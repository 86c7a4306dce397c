/*
 * Recolours a switch's image and rewrites its label, each on its own, skipping an unset reference
 * or missing Image.
 */
#include "audio/audio_switch.hpp"

#include "platform/ui/image.hpp"

namespace audio_switch {

void show(const gc::Ref<gc::GameObject>& image_object, gc::Color colour, const gc::Ref<gc::Text>& label,
          const std::string& text) {
  if (image_object)
    if (auto* image = image_object->get_component<gc::Image>()) image->color = colour;  // a Button is an Image
  if (label) label->text = text;
}

}  // namespace audio_switch
