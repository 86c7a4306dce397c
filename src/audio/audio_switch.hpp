#pragma once
// How the sound and music switches show their state: the button's image takes a colour and
// its label a text ("SOUNDS: ON", "MUSIC: OFF"). Either may be missing from a scene.
#include <string>

#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace audio_switch {

void show(const gc::Ref<gc::GameObject>& image_object, gc::Color colour, const gc::Ref<gc::Text>& label,
          const std::string& text);

}  // namespace audio_switch
